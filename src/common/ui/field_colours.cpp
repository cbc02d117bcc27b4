/*
 * Writes display-field colours and text only where they differ from the widget's, choosing by
 * widget kind how the colours are applied.
 */
#include "common/ui/field_colours.h"

#include <QLineEdit>
#include <QPalette>

#include "common/ui/painted_field.h"
#include "common/ui/qcolour.h"

bool setFieldColours(QWidget* w, BgrColour background, BgrColour foreground)
{
    if (!w)
        return false;
    const QColor bg = toQColor(background);
    const QColor fg = toQColor(foreground);
    // The painted field's own setColours decides and reports whether anything changed.
    if (auto* painted = qobject_cast<PaintedField*>(w))
        return painted->setColours(bg, fg);
    if (qobject_cast<QLineEdit*>(w)) {
        const QPalette& now = w->palette();
        // Both palette roles must already match for the palette to be left untouched.
        if (now.color(QPalette::Base) == bg && now.color(QPalette::Text) == fg)
            return false;
        QPalette p = now;
        p.setColor(QPalette::Base, bg);
        p.setColor(QPalette::Text, fg);
        w->setPalette(p);
        return true;
    }
    // The sheet's text is the comparison, so any other sheet set on the widget is replaced by this
    // one.
    const QString sheet = QStringLiteral("background-color: %1; color: %2;").arg(bg.name(), fg.name());
    if (w->styleSheet() == sheet)
        return false;
    w->setStyleSheet(sheet);
    return true;
}

bool showFieldText(QLineEdit* box, const QString& text)
{
    if (!box || box->text() == text)
        return false;
    box->setText(text);
    return true;
}

void makeLiveField(QLineEdit* box)
{
    box->setAutoFillBackground(true);
}
