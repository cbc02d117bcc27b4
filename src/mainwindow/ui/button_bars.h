#pragma once
// The four button bars: each control with its x position in twips and its design look.
#include <span>

#include "common/colours.h"

enum class BarControlKind { Button, Field, ProgressBar };

struct BarControlDef {
    const char16_t* name;
    int bar;                  // 1..4
    int xTwips;
    int topTwips;
    int widthTwips;
    int heightTwips;
    BarControlKind kind;
    const char16_t* label;    // what the picture button shows
    const char16_t* toolTip;  // design tooltip
    BgrColour background;     // 0: the platform's button colour
};

std::span<const BarControlDef> buttonBarControls();

constexpr int Bar1HeightTwips = 1245;
constexpr int BarHeightTwips = 765;
