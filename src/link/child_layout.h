#pragma once
// Where the child windows of the main window go: every one 100 twips right of and below the
// main window's left and top edges, most with a fixed size. Twips become pixels only when a
// window is placed: px = twips * logicalDpi / 1440.
#include <span>

#include "common/frame_names.h"

struct ChildPlacement {
    FormId form;
    int widthTwips;    // 0: the window keeps its own size
    int heightTwips;
};

// The placed windows, in the order they are placed.
std::span<const ChildPlacement> childWindowLayout();

constexpr int ChildOffsetTwips = 100;

