#pragma once

#include <QPoint>

namespace korvane {

class Editor;

enum class MouseButton { Left, Right, Middle };

// Slot of the first used element whose closed rectangle holds (x, y), or -1. Where elements
// overlap the lowest slot wins, although higher slots are drawn on top.
int hitTest(const Editor& s, int x, int y);

// Pointer events of the drawing surface, in image pixels; `screen` is the pointer on screen.
// A left press on an element starts a drag; a left release without movement selects or
// deselects (or, while the connections editor shows, retargets it); a drag leaves one "moved"
// history record and nothing selected. A right release opens the context menu.
void pointerPressed(Editor& s, MouseButton button, int x, int y);
void pointerMoved(Editor& s, int x, int y, QPoint screen);
void pointerReleased(Editor& s, MouseButton button, int x, int y, QPoint screen);

} // namespace korvane
