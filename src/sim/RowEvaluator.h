#pragma once

#include "Simulation.h"

#include <cstdint>
#include <vector>

namespace korvane {

class Editor;

// Evaluates rows of input levels as a truth table does: each row switches the input points and
// settles from the state the previous row left. A circuit whose gates form no cycle settles to
// levels that depend on the row alone, so it takes 64 rows per sweep, one bit per row;
// otherwise the rows run one after another through the slot-order passes.
class RowEvaluator {
public:
    // `inputs` and `outputs` are used slots of `s`: the input points a row sets and the
    // points whose levels it reads.
    RowEvaluator(const Editor& s, const std::vector<int>& inputs, const std::vector<int>& outputs,
                 int maxPasses);

    bool bitParallel() const { return bitParallel_; }

    struct Batch {
        int rows = 0;                       // 1 to 64
        std::vector<std::uint64_t> inputs;  // per input: bit r is its level in row r
        std::vector<std::uint64_t> outputs; // per output: bit r is its level after row r
        std::uint64_t unsettled = 0;        // bit r: row r did not settle
    };

    // Evaluates the rows of `batch` in order and fills its outputs and unsettled rows.
    void evaluate(Batch& batch);

private:
    Simulation sim_;
    bool bitParallel_;
    int maxPasses_;
    std::vector<int> inputNodes_;
    std::vector<int> outputNodes_;
    std::vector<std::uint64_t> words_; // bit-parallel levels, one word per node
};

} // namespace korvane
