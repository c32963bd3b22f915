#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace korvane::cli {

struct ExpectedTable;

// Up to this many inputs a comparison evaluates every combination; beyond, kRandomRows
// rows, the lightest first and then random ones.
inline constexpr int kMaxExhaustiveInputs = 24;
inline constexpr std::size_t kRandomRows = std::size_t(1) << 20;

// The rows of input levels a comparison evaluates, in order, 64 to a block.
struct RowPlan {
    enum class Kind {
        Exhaustive, // every combination in counting order, the first input the most significant
        // kRandomRows rows: every row with at most two inputs at 1, then rows drawn from
        // `seed` (the same seed gives the same rows)
        Random,
        Table, // the rows of a truth table, in file order
    };
    Kind kind = Kind::Exhaustive;
    int inputCount = 0;
    std::size_t rows = 1;
    std::uint64_t seed = 0;
    std::shared_ptr<const ExpectedTable> table; // Kind::Table

    // Sets words[k] (already 0) to the levels of input k in rows first .. first + count - 1
    // (bit r: row first + r); `first` is a multiple of 64.
    void inputs(std::size_t first, int count, std::vector<std::uint64_t>& words) const;
    // The input levels of one row.
    std::vector<bool> rowInputs(std::size_t row) const;
    // How the rows were chosen, for reports: "every input combination", "every row with at
    // most two inputs at 1, then random ones from seed N (...)" or "the rows of the table".
    QString description() const;
};

// Every combination of `inputCount` inputs up to kMaxExhaustiveInputs, else random rows from
// `seed` (a fresh one when none is given).
RowPlan planRows(int inputCount, std::optional<std::uint64_t> seed);

} // namespace korvane::cli
