/*
 * Puts a computed text on a label or read-only line edit. When a Shown function is given, it also
 * sets the widget's visibility.
 */
#include "pages/ui/display_field.h"

#include <QLabel>
#include <QLineEdit>

DisplayField::DisplayField(QWidget* widget, Text text, Shown shown)
    : widget_(widget), text_(std::move(text)), shown_(std::move(shown))
{
    if (auto* box = qobject_cast<QLineEdit*>(widget_))
        box->setReadOnly(true);
}

void DisplayField::refresh()
{
    const QString t = text_();
    // A widget of any other type gets no text, only the visibility.
    if (auto* label = qobject_cast<QLabel*>(widget_))
        label->setText(t);
    else if (auto* box = qobject_cast<QLineEdit*>(widget_))
        box->setText(t);
    if (shown_)
        widget_->setVisible(shown_());
}
