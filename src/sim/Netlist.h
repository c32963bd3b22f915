#pragma once

#include "model/Kinds.h"

#include <cstdint>
#include <vector>

namespace korvane {

class Editor;

// The table compiled into flat arrays. Every used slot is a node, numbered in slot order;
// one more node, `zeroNode`, always holds 0 and stands for an id that names no element in
// use. Input points are nodes whose level is their switch; gates are the nodes a pass
// recomputes; every other node (an unknown kind, a NOT gate or output point with nothing on
// its first input) keeps its level.
struct Netlist {
    struct Gate {
        std::uint16_t node;
        GateOp op;
        std::uint32_t first; // its drivers: operands[first, first + count)
        std::uint32_t count;
    };

    std::vector<std::int16_t> slotOfNode; // the used slots in ascending order
    std::vector<bool> inputNode;          // true for an input point
    int zeroNode = 0;                     // == number of used slots
    std::vector<Gate> gates;              // in slot order: one pass visits them in turn
    std::vector<std::uint16_t> operands;  // driver nodes, in input entry order
    // Per node: whether a gate at or before it in slot order reads it. When no such level
    // changes in a pass, every gate read final levels and the next pass would change nothing.
    std::vector<std::uint8_t> readBefore;
    // The gates in an order in which each follows all gates it reads, so that one sweep
    // settles them; empty when the gates' wiring has a cycle.
    std::vector<Gate> sweep;
    bool acyclic = true;

    int nodeCount() const { return zeroNode + 1; }
};

// Compiles the used slots of the table exactly as the slot-order pass reads them: the kind
// from `type`, the entries its rule reads (0 to `inputCount` - 1 clamped to 0..20, or entry 0)
// that are not empty, each id resolved to the first used slot bearing it (the zero node when
// none does), `inverted` for the kinds that take a negation.
Netlist compileNetlist(const Editor& s);

struct PassResult {
    bool changed = false; // some level changed
    bool settled = true;  // a next pass would change no level
};

// The table's levels as a pass starts from them, one byte per node: the switch (`active`) of
// input points, `value` of every other node, 0 for the zero node.
void loadLevels(const Netlist& n, const Editor& s, std::uint8_t* levels);

// Writes the gates' computed levels back to the table's `value` fields.
void storeLevels(const Netlist& n, const std::uint8_t* levels, Editor& s);

// One pass over the gates in slot order on `levels` (one byte, 0 or 1, per node): exactly
// the levels the table's evaluation pass computes.
PassResult runPass(const Netlist& n, std::uint8_t* levels);

// One sweep over `n.sweep` with 64 rows at once, bit k of each word being row k. The
// netlist must be acyclic; the input and constant nodes hold their rows' levels.
void runSweep(const Netlist& n, std::uint64_t* levels);

} // namespace korvane
