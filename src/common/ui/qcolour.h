#pragma once
// The one conversion from the tables' &HBBGGRR colours to QColor.
#include <QColor>

#include "common/colours.h"

QColor toQColor(BgrColour c);
