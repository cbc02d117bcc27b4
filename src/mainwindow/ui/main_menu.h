#pragma once
// The main window's menu tree: design captions, shortcuts and nesting.
#include <span>

struct MenuItemDef {
    const char16_t* name;
    const char16_t* caption;   // "-": separator
    const char16_t* parent;    // empty: top level
    const char* shortcut;      // empty: none
    bool submenu;
};

std::span<const MenuItemDef> mainMenuTree();
