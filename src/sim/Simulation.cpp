/*
 * Holds a compiled netlist with its node levels, settles them by repeated passes and writes them
 * back to the table on request.
 */
#include "Simulation.h"

#include "session/Editor.h"

namespace korvane {

Simulation::Simulation(const Editor& s) : Simulation(compileNetlist(s), s) {}

Simulation::Simulation(Netlist netlist, const Editor& s)
    : netlist_(std::move(netlist)), nodeOfSlot_(kMaxElements, -1),
      levels_(std::size_t(netlist_.nodeCount()), 0) {
    // Only used slots get a node. The zero node has no slot, so free slots keep -1.
    for (int node = 0; node < netlist_.zeroNode; ++node)
        nodeOfSlot_[std::size_t(netlist_.slotOfNode[std::size_t(node)])] = node;
    loadLevels(netlist_, s, levels_.data());
}

std::optional<int> Simulation::settle(int maxPasses) {
    for (int passes = 1; passes <= maxPasses; ++passes) {
        const PassResult result = pass();
        if (!result.changed)
            return passes;
        if (result.settled)
            return passes < maxPasses ? std::optional<int>(passes + 1) : std::nullopt;
    }
    return std::nullopt;
}

void Simulation::store(Editor& s) const {
    storeLevels(netlist_, levels_.data(), s);
}

} // namespace korvane
