/*
 * Converts between twips and pixels, rounding: 1440 twips are 96 px at 96 dpi.
 */
#include "common/twips.h"

#include <cmath>

int twipsToPx(int twips, int logicalDpi)
{
    return int(std::lround(double(twips) * logicalDpi / 1440.0));
}

int pxToTwips(int px, int logicalDpi)
{
    return logicalDpi > 0 ? int(std::lround(double(px) * 1440.0 / logicalDpi)) : 0;
}
