#pragma once

#include "Netlist.h"

#include <optional>
#include <vector>

namespace korvane {

class Editor;

// A document's netlist with the levels of its nodes, run pass after pass without touching the
// table: the levels start as the table's (`active` of input points, `value` of the rest) and
// go back with `store`.
class Simulation {
public:
    explicit Simulation(const Editor& s);
    Simulation(Netlist netlist, const Editor& s);

    const Netlist& netlist() const { return netlist_; }
    // The node of a used slot, -1 for a free one.
    int nodeOfSlot(int slot) const { return nodeOfSlot_[std::size_t(slot)]; }

    bool level(int node) const { return levels_[std::size_t(node)] != 0; }
    void setLevel(int node, bool level) { levels_[std::size_t(node)] = level ? 1 : 0; }

    PassResult pass() { return runPass(netlist_, levels_.data()); }
    // Runs passes until a whole pass changes no level, at most `maxPasses` of them. Returns
    // the number of passes a loop that stops at the first quiet pass runs, that pass included,
    // or nullopt when every one of `maxPasses` passes changes a level. A pass after which the
    // next would change nothing ends the loop early: its quiet successor is not run but
    // counted.
    std::optional<int> settle(int maxPasses);

    // Writes the computed levels to the table's `value` fields.
    void store(Editor& s) const;

private:
    Netlist netlist_;
    std::vector<int> nodeOfSlot_;
    std::vector<std::uint8_t> levels_;
};

} // namespace korvane
