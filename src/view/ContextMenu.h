#pragma once

#include <QPoint>

namespace korvane {

class Editor;

// Right release at image point (x, y): the element under it becomes contextMenuId and its
// menu pops up at `screen`, or the empty-space menu when no element is there.
void openContextMenu(Editor& s, int x, int y, QPoint screen);
// pmElements' pop-up event.
void contextMenuAboutToShow(Editor& s);
// After the command of a chosen context-menu item has run: the popup state ends.
void contextCommandDone(Editor& s);

} // namespace korvane
