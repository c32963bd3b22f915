#pragma once

namespace korvane {

class NetlistCache;
class Editor;

// The non-painting half of a drawing tick: one evaluation pass on the table's netlist, which
// `netlist` keeps from tick to tick, and the selection dropped while the connections editor
// is showing. The shell then repaints what is visible.
void simulationTick(Editor& s, NetlistCache& netlist);

// The same with a netlist compiled for this tick alone.
void simulationTick(Editor& s);

} // namespace korvane
