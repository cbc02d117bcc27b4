/*
 * Fills the palette with the twelve standard status colours, each built from red, green and blue
 * into the &HBBGGRR layout, so red is stored as 0x0000FF.
 */
#include "common/colours.h"

void ColourPalette::setStandard()
{
    white = bgrFromRgb(255, 255, 255);
    yellow = bgrFromRgb(255, 255, 0);
    orange = bgrFromRgb(255, 128, 0);
    red = bgrFromRgb(255, 0, 0);
    green = bgrFromRgb(0, 128, 0);
    darkBlue = bgrFromRgb(0, 0, 192);
    black = bgrFromRgb(0, 0, 0);
    lightRed = bgrFromRgb(255, 128, 128);
    lightGreen = bgrFromRgb(128, 255, 128);
    lightCyan = bgrFromRgb(128, 255, 255);
    magenta = bgrFromRgb(255, 0, 255);
    cyan = bgrFromRgb(0, 255, 255);
}
