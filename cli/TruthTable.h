#pragma once

#include "Points.h"

#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace korvane::cli {

inline constexpr int kMaxTableInputs = 16;

// The names of the input points, then those of the output points.
QStringList tableHeader(const State& s, const Points& points);

// The input levels of row `row` of `inputCount` inputs: the first input is the most
// significant bit, so row 0 is all zeros and the rows count up.
std::vector<bool> rowLevels(std::uint32_t row, int inputCount);

// Switches the input points to `inputs` and settles from the state the table is in. The
// output levels, or nullopt when the circuit does not settle.
std::optional<std::vector<bool>> evaluateRow(State& s, const Points& points,
                                             const std::vector<bool>& inputs);

// A row of 0 and 1 fields: the input levels, then the output levels.
QStringList rowFields(const std::vector<bool>& inputs, const std::vector<bool>& outputs);

} // namespace korvane::cli
