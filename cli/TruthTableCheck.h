#pragma once

#include "Csv.h"
#include "Points.h"

#include <QString>
#include <optional>
#include <ostream>
#include <vector>

namespace korvane::cli {

// An expected truth table matched against the circuit's points.
struct ExpectedTable {
    // The output points the table grades, in the order of its columns (indices into
    // Points::outputs); output points without a column are not graded.
    std::vector<int> outputs;
    struct Row {
        int line = 0;
        std::vector<bool> inputs;  // one level per input point, in slot order
        std::vector<bool> outputs; // one level per graded output
    };
    std::vector<Row> rows;
};

// Which points a table's columns may name.
enum class Columns { InputsAndOutputs, InputsOnly };

// Matches the header's columns to the points by name: the k-th column with a name is the k-th
// point with that name, input points (in slot order) before output points, which is how the
// table command names them. Every input point needs a column; every field must be 0 or 1
// (blanks around it are allowed). nullopt and `error` (when given) set otherwise.
std::optional<ExpectedTable> matchExpectedTable(const State& s, const Points& points,
                                                const CsvTable& records, QString* error,
                                                Columns columns = Columns::InputsAndOutputs);

struct CheckResult {
    int rows = 0;
    int matching = 0;
    int unsettled = 0;
};

// Evaluates every row in file order, each settled from the state the previous one left (so a
// whole table in counting order sees exactly what the table command computes), prints each
// row that differs with its inputs, expected and actual outputs, then "M of N rows match".
CheckResult gradeExpectedTable(const State& s, const Points& points, const ExpectedTable& expected,
                               std::ostream& out);

// The input levels of the table's rows first .. first + count - 1, as evaluateRows wants them.
void expectedRowInputs(const ExpectedTable& table, std::size_t first, int count,
                       std::vector<std::uint64_t>& words);

} // namespace korvane::cli
