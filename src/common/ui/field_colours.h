#pragma once
// Colours of a display field, applied only when they differ from what the widget has, so that
// a poll that changes nothing leaves the widget alone. A line edit takes them in its palette
// (base and text), a painted field its own two colours; any other widget, whose style may ignore the palette, takes a style sheet,
// set only when its text changes.
#include <QWidget>

#include "common/colours.h"

// Returns whether anything was changed.
bool setFieldColours(QWidget* w, BgrColour background, BgrColour foreground);

class QLineEdit;
// Writes the text only where it differs from the box's, so that an unchanged value is neither
// laid out nor painted again; returns whether it wrote.
bool showFieldText(QLineEdit* box, const QString& text);
// Sets up a read-only box that the polling writes: it fills its whole rectangle with its
// background colour, so a new text repaints the box alone and not the frames behind it.
void makeLiveField(QLineEdit* box);
