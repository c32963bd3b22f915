#include "Selection.h"

#include "model/State.h"

namespace korvane {

int hitTest(const State& /*s*/, int /*x*/, int /*y*/) {
    return -1;
}
void Image1MouseDown(State& /*s*/, MouseButton /*button*/, int /*x*/, int /*y*/) {}
void Image1MouseMove(State& /*s*/, int /*x*/, int /*y*/, QPoint /*screen*/) {}
void Image1MouseUp(State& /*s*/, MouseButton /*button*/, int /*x*/, int /*y*/, QPoint /*screen*/) {}

} // namespace korvane
