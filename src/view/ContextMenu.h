#pragma once

#include <QPoint>

namespace korvane {

class State;

// Right release at image point (x, y): the element under it becomes contextMenuId and its
// menu pops up at `screen`, or the empty-space menu when no element is there.
void openContextMenu(State& s, int x, int y, QPoint screen);
// pmElements' pop-up event.
void contextMenuAboutToShow(State& s);
// After the command of a chosen context-menu item has run: the popup state ends.
void contextCommandDone(State& s);

} // namespace korvane
