#pragma once

#include "Points.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

namespace korvane::cli {

// An expected truth table matched against the circuit's points.
struct ExpectedTable {
    // The output points the table grades, in the order of its columns (indices into
    // Points::outputs); output points without a column are not graded.
    std::vector<int> outputs;
    std::size_t inputCount = 0;
    std::vector<int> lines; // the line of each row
    // The levels, in blocks of 64 rows: bit r of word `block * inputCount + k` is input point k
    // (in slot order) in row 64 * block + r; likewise for the graded outputs.
    std::vector<std::uint64_t> inputWords;
    std::vector<std::uint64_t> outputWords;

    std::size_t rows() const { return lines.size(); }
    bool input(std::size_t row, std::size_t k) const {
        return (inputWords[row / 64 * inputCount + k] >> (row % 64)) & 1U;
    }
    bool output(std::size_t row, std::size_t j) const {
        return (outputWords[row / 64 * outputs.size() + j] >> (row % 64)) & 1U;
    }
    std::vector<bool> rowInputs(std::size_t row) const;
    std::vector<bool> rowOutputs(std::size_t row) const;
};

// Which points a table's columns may name.
enum class Columns { InputsAndOutputs, InputsOnly };

// Reads CSV text (UTF-8, see csvUtf8) and matches the header's columns to the points by name:
// the k-th column with a name is the k-th point with that name, input points (in slot order)
// before output points, which is how the table command names them. Every input point needs a
// column; every field must be 0 or 1 (blanks around it are allowed). nullopt and `error`
// (when given) set otherwise; a malformed quoted field anywhere in the text is reported before
// any other fault.
std::optional<ExpectedTable> matchExpectedTable(const Editor& s, const Points& points,
                                                QByteArray csvText, QString* error,
                                                Columns columns = Columns::InputsAndOutputs);

struct CheckResult {
    int rows = 0;
    int matching = 0;
    int unsettled = 0;
};

// Evaluates every row in file order, each settled from the state the previous one left (so a
// whole table in counting order sees exactly what the table command computes), prints each
// row that differs with its inputs, expected and actual outputs, then "M of N rows match".
CheckResult gradeExpectedTable(const Editor& s, const Points& points, const ExpectedTable& expected,
                               std::ostream& out);

// The input levels of the table's rows first .. first + count - 1, as evaluateRows wants them.
void expectedRowInputs(const ExpectedTable& table, std::size_t first, int count,
                       std::vector<std::uint64_t>& words);

} // namespace korvane::cli
