#pragma once

namespace korvane {

class Editor;

// Turns the worst-case document into one whose shown levels all change on every tick: 101 of
// its gates become a ring of NOT gates in ascending slots (an odd ring, so each pass inverts
// all of it) and every output point shows a gate of the ring.
void addTogglingRing(Editor& s);

} // namespace korvane
