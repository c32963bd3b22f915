#pragma once

#include <QRect>

namespace korvane {

class State;

// The part of the drawing surface a picture shows: from (4, 4), or 10 pixels beyond an element
// that lies closer to the left or top edge, to 50 pixels beyond the rightmost and lowest
// element edges. When the program's name (nameWidth pixels wide) and its 5-pixel margin do
// not fit, the crop widens to the right.
QRect exportCrop(const State& s, int nameWidth);

} // namespace korvane
