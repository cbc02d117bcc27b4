#pragma once
// Small helpers shared by the status windows: display boxes, the window that
// frames a widget inside the MDI area.
#include <QLineEdit>
#include <QString>
#include <QWidget>

#include "common/colours.h"
#include "common/ui/twips_widget.h"

namespace statusui {
// A read-only, centred display box with its design background and tooltip.
QLineEdit* displayBox(QWidget* parent, const QString& name, BgrColour background,
                      const QString& tip = QString());
// Palette colours, set only when they differ from the box's.
void setBoxColours(QLineEdit* box, BgrColour background, BgrColour text);
// The MDI sub-window around w, or w itself when it stands alone.
QWidget* frameOf(QWidget* w);
}
