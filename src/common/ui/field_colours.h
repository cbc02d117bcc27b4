#pragma once
// Colours of a display field, applied only when they differ from what the widget has, so that
// a poll that changes nothing leaves the widget alone. A line edit takes them in its palette
// (base and text); any other widget, whose style may ignore the palette, takes a style sheet,
// set only when its text changes.
#include <QWidget>

#include "common/colours.h"

// Returns whether anything was changed.
bool setFieldColours(QWidget* w, BgrColour background, BgrColour foreground);

class QLineEdit;
// Sets up a read-only box that the polling writes: it fills its whole rectangle with its
// background colour, so a new text repaints the box alone and not the frames behind it.
void makeLiveField(QLineEdit* box);
