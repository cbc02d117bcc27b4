#pragma once
// The four button bars: each control with its x position in twips, its design look and, for a
// picture button, the theme icon that is its picture. Which bar holds it, and whether it is a
// button, a field or the progress bar, is the control's declaration.
#include <span>

#include "common/colours.h"
#include "common/frame_controls.h"

struct BarControlDef {
    Ctl id;
    int xTwips;
    int topTwips;
    int widthTwips;
    int heightTwips;
    const char16_t* label;    // the short text a picture button shows where no icon exists
    const char* icon;         // icon of the program's icon theme; empty: the label
    const char16_t* toolTip;  // design tooltip
    BgrColour background;     // 0: the platform's button colour
};

std::span<const BarControlDef> buttonBarControls();

constexpr int Bar1HeightTwips = 1245;
constexpr int BarHeightTwips = 765;
