#pragma once

#include <QPoint>

namespace korvane {

class State;

enum class MouseButton { Left, Right, Middle };

// Slot of the first used element whose closed rectangle holds (x, y), or -1.
int hitTest(const State& s, int x, int y);

// Pointer events of the drawing surface, in image pixels; `screen` is the pointer on screen.
void Image1MouseDown(State& s, MouseButton button, int x, int y);
void Image1MouseMove(State& s, int x, int y, QPoint screen);
void Image1MouseUp(State& s, MouseButton button, int x, int y, QPoint screen);

} // namespace korvane
