#pragma once

// The main window's menu tree and toolbar as data: every menu item with its caption, its
// place (depth under the item before it), its shortcut and the state the window opens with,
// and the 13 toolbar buttons with their keys and drop-down entries. The window builds its
// menus and toolbar from these lists; MenuRules starts from the same opening states.

#include <QString>

#include <vector>

struct MenuItemDef {
    const char* name;     // the item's name, e.g. "mnuReceiptInquiry"
    const char* caption;  // with its access-key mark; empty for a separator
    int depth;            // 0 for the menu bar's own entries
    bool hidden = false;
    bool disabled = false;
    bool checked = false;
    const char* shortcut = nullptr;  // in QKeySequence's portable text, e.g. "F6", "Ctrl+C"
    bool separator = false;
};

struct ToolbarDropDownDef {
    int entry;  // numbered from 1
    const char* caption;
    const char* key;
};

struct ToolbarButtonDef {
    int number;  // numbered from 1
    const char* caption;
    const char* key;
    bool offered;  // usable when the window opens; the others start hidden and stay so
    std::vector<ToolbarDropDownDef> dropDown;
};

class MenuTree {
public:
    // Every item in menu order (a parent comes right before its children).
    static const std::vector<MenuItemDef>& Items();
    // The 13 toolbar buttons, in number order.
    static const std::vector<ToolbarButtonDef>& Buttons();
    // The item of that name, or nullptr.
    static const MenuItemDef* Find(const QString& name);
    // Whether the item opens a submenu (the next item lies deeper).
    static bool HasChildren(const QString& name);
};
