/*
 * Evaluates batches of up to 64 rows in one of two ways, chosen once by the constructor. When the
 * netlist is acyclic and the pass budget covers one pass per gate plus a quiet one, all rows go
 * through a single bit-parallel sweep over one word per node. Otherwise each row sets the input
 * levels in a Simulation and settles it by slot-order passes. The constructor maps slots to nodes
 * and seeds the words, and evaluate can then be called once per batch.
 */
#include "RowEvaluator.h"

namespace korvane {

RowEvaluator::RowEvaluator(const Editor& s, const std::vector<int>& inputs,
                           const std::vector<int>& outputs, int maxPasses)
    : sim_(s), maxPasses_(maxPasses) {
    // Row after row, a chain of gates settles within one pass per gate plus the quiet one.
    const Netlist& n = sim_.netlist();
    // Example: 3 gates need maxPasses of at least 4; with 3 passes the rows run one by one even
    // when the wiring has no cycle.
    bitParallel_ = n.acyclic && int(n.gates.size()) + 1 <= maxPasses;
    for (const int slot : inputs)
        inputNodes_.push_back(sim_.nodeOfSlot(slot));
    for (const int slot : outputs)
        outputNodes_.push_back(sim_.nodeOfSlot(slot));
    if (bitParallel_) {
        // Nodes that no sweep computes keep the level they have for every row.
        const Netlist& n = sim_.netlist();
        words_.resize(std::size_t(n.nodeCount()));
        // All ones for a high level and zero for a low one; the zero node, loaded as 0, stays 0 in
        // every row.
        for (int node = 0; node < n.nodeCount(); ++node)
            words_[std::size_t(node)] = sim_.level(node) ? ~std::uint64_t(0) : 0;
    }
}

void RowEvaluator::evaluate(Batch& batch) {
    // Outputs start cleared because the row-by-row loop only ORs in high bits.
    batch.outputs.assign(outputNodes_.size(), 0);
    batch.unsettled = 0;
    if (bitParallel_) {
        // Each input's whole word becomes its node's levels, so bits above batch.rows are computed
        // as well.
        for (std::size_t k = 0; k < inputNodes_.size(); ++k)
            words_[std::size_t(inputNodes_[k])] = batch.inputs[k];
        runSweep(sim_.netlist(), words_.data());
        for (std::size_t k = 0; k < outputNodes_.size(); ++k)
            batch.outputs[k] = words_[std::size_t(outputNodes_[k])];
        // The bit-parallel path leaves unsettled at 0, because one sweep over an acyclic netlist
        // settles every row.
        return;
    }
    // Rows run in order on the same Simulation, so each row starts from the levels the previous
    // row left.
    for (int row = 0; row < batch.rows; ++row) {
        const std::uint64_t bit = std::uint64_t(1) << row;
        for (std::size_t k = 0; k < inputNodes_.size(); ++k)
            sim_.setLevel(inputNodes_[k], (batch.inputs[k] & bit) != 0);
        // A row that does not settle within maxPasses is marked, and its output levels are still
        // read.
        if (!sim_.settle(maxPasses_))
            batch.unsettled |= bit;
        for (std::size_t k = 0; k < outputNodes_.size(); ++k)
            if (sim_.level(outputNodes_[k]))
                batch.outputs[k] |= bit;
    }
}

} // namespace korvane
