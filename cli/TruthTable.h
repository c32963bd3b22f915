#pragma once

#include "Points.h"

#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace korvane::cli {

inline constexpr int kMaxTableInputs = 16;

// The names of the input points, then those of the output points.
QStringList tableHeader(const Editor& s, const Points& points);

// The input levels of row `row` of `inputCount` inputs: the first input is the most
// significant bit, so row 0 is all zeros and the rows count up.
std::vector<bool> rowLevels(std::uint32_t row, int inputCount);

// Switches the input points to `inputs` and settles from the state the table is in. The
// output levels, or nullopt when the circuit does not settle.
std::optional<std::vector<bool>> evaluateRow(Editor& s, const Points& points,
                                             const std::vector<bool>& inputs);

// A row of 0 and 1 fields: the input levels, then the output levels.
QStringList rowFields(const std::vector<bool>& inputs, const std::vector<bool>& outputs);

// The outcome of one evaluated row.
struct RowOutcome {
    std::size_t row;
    const std::vector<std::uint64_t>& inputWords; // bit `bit` of word k: input k
    const std::vector<std::uint64_t>& outputWords;
    int bit;
    bool settled;

    bool input(std::size_t k) const { return (inputWords[k] >> bit) & 1U; }
    bool output(std::size_t k) const { return (outputWords[k] >> bit) & 1U; }
    // "0,1,...,1\n": the inputs, then the outputs, as `table` prints a row.
    void appendCsv(std::string& out) const;
};

// Fills word k with the levels of input k in rows first .. first + count - 1 (bit r: row
// first + r).
using RowInputs = std::function<void(std::size_t first, int count, std::vector<std::uint64_t>&)>;
// Takes one row's outcome; returns false to stop.
using RowDone = std::function<bool(const RowOutcome&)>;

// Evaluates `rows` rows in order, each switching every input point and settling from the
// state the previous row left (at most kMaxSettlePasses passes): 64 rows per sweep when the
// circuit's gates form no cycle, one after another otherwise. The table is not changed.
void evaluateRows(const Editor& s, const Points& points, std::size_t rows, const RowInputs& inputs,
                  const RowDone& done);

// The input levels of the table's rows first .. first + count - 1, as evaluateRows wants them.
void tableRowInputs(int inputCount, std::size_t first, int count,
                    std::vector<std::uint64_t>& words);

} // namespace korvane::cli
