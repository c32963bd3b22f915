#pragma once

#include <QString>
#include <vector>

namespace korvane {

class Editor;

// One command of the menus: the main-menu item it is (its designer name stays the item's
// objectName), what the menus show, and what it runs. An element command needs an element:
// the main menu runs it on the selected element and enables it only while one is selected,
// the element context menu runs it on the right-clicked element.
struct Command {
    const char* objectName = ""; // "" for the context menu's input switch, not in the main menu
    const char* caption = "";
    const char* activeCaption = ""; // the input switch's caption while the point is on
    const char* shortcut = "";      // as the menus show it, read by Qt's shortcut parser; "" none
    const char* alternateShortcut = ""; // a second key acting the same, not shown
    int tag = 0;                        // the main-menu item's tag
    int contextTag = 0;                 // the context-menu item's tag; 0 when in no context menu
    bool checkable = false;             // one of the exclusive check marks of its submenu
    void (*run)(Editor& s) = nullptr;
    void (*runOnElement)(Editor& s, int slot) = nullptr;

    bool needsSelection() const { return runOnElement != nullptr; }
};

// Every command, each once.
const std::vector<Command>& commandTable();
// The command with this objectName or context tag; nullptr when there is none.
const Command* commandNamed(const QString& objectName);
const Command* commandWithContextTag(int contextTag);

// The main menu as it is laid out: menus holding commands (by objectName), separators and
// submenus. Menus and separators have designer names of their own.
struct MenuEntry {
    enum class Kind { Command, Separator, Menu };
    Kind kind = Kind::Command;
    const char* name = "";
    const char* caption = "";            // menus only
    const char* hint = "";               // separators only
    std::vector<MenuEntry> entries = {}; // menus only
};
const std::vector<MenuEntry>& mainMenuLayout();

// An item of a run-time context menu; a separator has caption "-" and tag 0.
struct MenuItemSpec {
    QString caption;
    QString shortcut;
    int tag = 0;
    friend bool operator==(const MenuItemSpec&, const MenuItemSpec&) = default;
};
// The element menu of `slot` (an input point's starts with its switch), or the empty-space
// menu for -1; rebuilt on every right click.
std::vector<MenuItemSpec> contextMenuItems(const Editor& s, int slot);
// A chosen context-menu item: its command on contextMenuId or without an element, then the
// popup state ends (whatever the tag).
void runContextItem(Editor& s, int tag);

} // namespace korvane
