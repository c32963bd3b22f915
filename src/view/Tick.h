#pragma once

namespace korvane {

class State;

// The non-painting half of a drawing tick: one evaluation pass, and the selection dropped
// while the connections editor is showing. The shell then repaints what is visible.
void DrawEngineTick(State& s);

} // namespace korvane
