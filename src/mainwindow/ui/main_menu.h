#pragma once
// The main window's menu tree in menu order: design captions and shortcuts. Which menu holds an
// item, and whether it is a menu, an item or a separator, is the control's declaration.
#include <span>

#include "common/frame_controls.h"

struct MenuItemDef {
    Ctl id;
    const char16_t* caption;   // empty for a separator
    const char* shortcut;      // empty: none
};

std::span<const MenuItemDef> mainMenuTree();
