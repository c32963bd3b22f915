#pragma once

#include "model/ViewHooks.h"

#include <vector>

namespace korvane {

class State;

// Tags of the context-menu items; runContextItem dispatches on them.
namespace ContextTag {
enum : int {
    Activate = 1,
    Connections = 2,
    Cut = 3,
    Copy = 4,
    Rename = 5,
    Delete = 6,
    Properties = 7,
    AddInput = 100,
    AddOutput = 101,
    AddAnd = 102,
    AddOr = 103,
    AddNot = 104,
    Wizard = 105,
    RepeatLast = 106,
};
} // namespace ContextTag

// The element menu of a slot and the empty-space menu, rebuilt on every right click.
std::vector<MenuItemSpec> elementMenu(const State& s, int slot);
std::vector<MenuItemSpec> emptySpaceMenu();
// Right release at image point (x, y): builds the menu and pops it up at `screen`.
void openContextMenu(State& s, int x, int y, QPoint screen);
// pmElements' pop-up event.
void contextMenuAboutToShow(State& s);
// The click handler of every context-menu item, dispatching on its tag.
void runContextItem(State& s, int tag);

} // namespace korvane
