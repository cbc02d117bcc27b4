/*
 * Builds the shared pieces of the status windows. displayBox makes a named, read-only, centred
 * line edit that takes no focus, marks it live and gives it black text on the given background.
 * frameOf returns the MDI sub-window framing a widget.
 */
#include "mainwindow/ui/status_form_helpers.h"

#include <QMdiSubWindow>
#include <QPalette>

#include "common/ui/field_colours.h"

namespace statusui {
void setBoxColours(QLineEdit* box, BgrColour background, BgrColour text)
{
    setFieldColours(box, background, text);
}

QLineEdit* displayBox(QWidget* parent, const QString& name, BgrColour background,
                      const QString& tip)
{
    // The parent given to the box owns it, as Qt parents do, so the caller never deletes it.
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignCenter);
    box->setCursor(Qt::ArrowCursor);
    box->setFocusPolicy(Qt::NoFocus);
    box->setToolTip(tip);
    makeLiveField(box);
    setBoxColours(box, background, 0x000000);
    return box;
}

QWidget* frameOf(QWidget* w)
{
    // When the parent is not a QMdiSubWindow, or there is no parent, qobject_cast yields null and
    // w itself is returned.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        return sub;
    return w;
}
}
