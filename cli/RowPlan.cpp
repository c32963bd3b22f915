#include "RowPlan.h"

#include "TruthTable.h"
#include "TruthTableCheck.h"

#include <random>

namespace korvane::cli {

namespace {

// A counter-based generator: each word of each block can be drawn on its own, so that every
// evaluation of the plan sees the same rows whatever order it takes the blocks in.
std::uint64_t splitMix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// The number of rows with at most two of `n` inputs at 1.
std::size_t lightRows(int n) {
    return 1 + std::size_t(n) + std::size_t(n) * std::size_t(n - 1) / 2;
}

// Sets bit `bit` of the words of the inputs at 1 in light row `row`: none, then each input
// alone, then each pair.
void setLightRow(std::size_t row, int n, int bit, std::vector<std::uint64_t>& words) {
    if (row == 0)
        return;
    const std::uint64_t mask = std::uint64_t(1) << bit;
    if (row <= std::size_t(n)) {
        words[row - 1] |= mask;
        return;
    }
    row -= std::size_t(n) + 1;
    for (std::size_t j = 0;; ++j) {
        const std::size_t pairs = std::size_t(n) - 1 - j; // pairs (j, k) with k > j
        if (row < pairs) {
            words[j] |= mask;
            words[j + 1 + row] |= mask;
            return;
        }
        row -= pairs;
    }
}

} // namespace

void RowPlan::inputs(std::size_t first, int count, std::vector<std::uint64_t>& words) const {
    switch (kind) {
    case Kind::Exhaustive:
        tableRowInputs(inputCount, first, count, words);
        return;
    case Kind::Random: {
        const std::uint64_t mask =
            count >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << count) - 1;
        const std::uint64_t base = seed ^ splitMix(first / 64);
        std::uint64_t light = 0; // the rows of the block that are light rows
        for (int r = 0; r < count && first + std::size_t(r) < lightRows(inputCount); ++r)
            light |= std::uint64_t(1) << r;
        for (int k = 0; k < inputCount; ++k)
            words[std::size_t(k)] =
                splitMix(base + std::uint64_t(k) * 0xD1B54A32D192ED03ULL) & mask & ~light;
        for (int r = 0; r < 64 && (light >> r) != 0; ++r)
            setLightRow(first + std::size_t(r), inputCount, r, words);
        return;
    }
    case Kind::Table:
        expectedRowInputs(*table, first, count, words);
        return;
    }
}

std::vector<bool> RowPlan::rowInputs(std::size_t row) const {
    const std::size_t first = row / 64 * 64;
    std::vector<std::uint64_t> words(std::size_t(inputCount), 0);
    inputs(first, int(std::min<std::size_t>(64, rows - first)), words);
    std::vector<bool> levels(static_cast<std::size_t>(inputCount));
    for (std::size_t k = 0; k < levels.size(); ++k)
        levels[k] = (words[k] >> (row - first)) & 1U;
    return levels;
}

QString RowPlan::description() const {
    switch (kind) {
    case Kind::Exhaustive:
        return QStringLiteral("every input combination");
    case Kind::Random:
        return QStringLiteral("every row with at most two inputs at 1, then random ones from "
                              "seed %1 (--seed %1 draws them again)")
            .arg(seed);
    case Kind::Table:
        return QStringLiteral("the rows of the table");
    }
    return {};
}

RowPlan planRows(int inputCount, std::optional<std::uint64_t> seed) {
    RowPlan plan;
    plan.inputCount = inputCount;
    if (inputCount <= kMaxExhaustiveInputs) {
        plan.rows = std::size_t(1) << inputCount;
        return plan;
    }
    plan.kind = RowPlan::Kind::Random;
    plan.rows = kRandomRows;
    plan.seed = seed ? *seed : std::random_device()() * 0x100000000ULL + std::random_device()();
    return plan;
}

} // namespace korvane::cli
