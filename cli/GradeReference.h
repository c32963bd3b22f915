#pragma once

#include "RowPlan.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

namespace korvane::cli {

// What submissions are graded against: the names of the input and output points, the rows
// to evaluate and the expected output levels in each.
struct Reference {
    QString path;
    QStringList inputs;
    QStringList outputs;
    RowPlan plan;
    // The expected levels in blocks of 64 rows: bit r of word `block * outputs + j` is output
    // j in row 64 * block + r.
    std::vector<std::uint64_t> expected;
    std::vector<int> lines; // a table's rows: the line each stands on

    std::uint64_t expectedWord(std::size_t block, std::size_t output) const {
        return expected[block * std::size_t(outputs.size()) + output];
    }
    // "line 7: " for a table's row, else nothing.
    QString rowLabel(std::size_t row) const;
};

struct ReferenceOptions {
    bool yes = false;                  // --yes for a circuit without version information
    std::optional<std::uint64_t> seed; // the random rows beyond kMaxExhaustiveInputs inputs
    std::optional<int> inputs;         // a table's leading input columns, when given
};

// Reads a circuit (.kvb, .kvs: every row evaluated as `table` does, each settled from the
// state the previous one left) or a truth table (.csv in the layout of `check`). A table's
// leading `inputs` columns are its inputs and the rest its outputs; without that number the
// table must be whole, as `table` prints it: 2^n rows whose first n columns count up from
// all 0 to all 1.
// Prints the reason and sets `exitCode` when it cannot: ExitFileError for a file that
// cannot be read, ExitUsage for a table or circuit that cannot be a reference, ExitUnsettled
// for a circuit that does not settle.
std::optional<Reference> readReference(const QString& path, const ReferenceOptions& options,
                                       std::ostream& err, int* exitCode);

} // namespace korvane::cli
