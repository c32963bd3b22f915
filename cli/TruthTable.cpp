/*
 * Builds and evaluates truth-table rows: it names the columns, spells out a row's levels, settles
 * a single row in the editor, formats CSV text, and streams rows in 64-row blocks through a
 * RowEvaluator. evaluateRows asks the RowInputs callback for each block's packed input words,
 * evaluates the block, and hands each row to RowDone as a RowOutcome until the callback declines.
 * tableRowInputs supplies those words for counting order, one bit per row.
 */
#include "TruthTable.h"

#include "Settle.h"
#include "model/TextValues.h"
#include "session/Editor.h"
#include "sim/RowEvaluator.h"

namespace korvane::cli {

QStringList tableHeader(const Editor& s, const Points& points) {
    return namesOf(s, points.inputs) + namesOf(s, points.outputs);
}

// With inputCount 3 and row 5 (binary 101), input 0 reads bit 2, input 1 bit 1 and input 2 bit 0,
// giving 1, 0, 1.
std::vector<bool> rowLevels(std::uint32_t row, int inputCount) {
    std::vector<bool> levels(static_cast<std::size_t>(inputCount));
    for (int k = 0; k < inputCount; ++k)
        levels[std::size_t(k)] = (row >> (inputCount - 1 - k)) & 1U;
    return levels;
}

std::optional<std::vector<bool>> evaluateRow(Editor& s, const Points& points,
                                             const std::vector<bool>& inputs) {
    setInputs(s, points.inputs, inputs);
    if (!settle(s))
        return std::nullopt;
    return outputLevels(s, points.outputs);
}

QStringList rowFields(const std::vector<bool>& inputs, const std::vector<bool>& outputs) {
    QStringList fields;
    for (const bool b : inputs)
        fields.append(flag(b));
    for (const bool b : outputs)
        fields.append(flag(b));
    return fields;
}

void RowOutcome::appendCsv(std::string& out) const {
    const std::size_t inputs = inputWords.size();
    const std::size_t fields = inputs + outputWords.size();
    // With no fields the row is only a newline; the p[-1] step below needs at least one field.
    if (fields == 0) {
        out += '\n';
        return;
    }
    const std::size_t at = out.size();
    // Each field takes one digit and one comma, so the text grows by exactly 2 * fields, and the
    // last comma is then overwritten with the newline.
    out.resize(at + 2 * fields);
    char* p = out.data() + at;
    for (std::size_t k = 0; k < inputs; ++k) {
        *p++ = char('0' + input(k));
        *p++ = ',';
    }
    for (std::size_t k = 0; k < outputWords.size(); ++k) {
        *p++ = char('0' + output(k));
        *p++ = ',';
    }
    p[-1] = '\n';
}

void evaluateRows(const Editor& s, const Points& points, std::size_t rows, const RowInputs& inputs,
                  const RowDone& done) {
    RowEvaluator evaluator(s, points.inputs, points.outputs, kMaxSettlePasses);
    RowEvaluator::Batch batch;
    for (std::size_t first = 0; first < rows; first += 64) {
        // The last block may be partial: 100 rows give a block of 64 and then one of 36.
        batch.rows = int(std::min<std::size_t>(64, rows - first));
        // Words start at zero because an inputs callback may OR its bits in rather than assign
        // them.
        batch.inputs.assign(points.inputs.size(), 0);
        inputs(first, batch.rows, batch.inputs);
        evaluator.evaluate(batch);
        for (int r = 0; r < batch.rows; ++r) {
            // The outcome refers to the batch's words, so it is valid only until the next block is
            // evaluated; a row counts as settled when its bit in unsettled is clear.
            const RowOutcome outcome{first + std::size_t(r), batch.inputs, batch.outputs, r,
                                     ((batch.unsettled >> r) & 1U) == 0};
            // A false return ends the whole evaluation, even in the middle of a block.
            if (!done(outcome))
                return;
        }
    }
}

void tableRowInputs(int inputCount, std::size_t first, int count,
                    std::vector<std::uint64_t>& words) {
    // Bit r of row number first + r, for the low six bits of a block starting at a multiple
    // of 64; the higher bits are the same in every row of such a block.
    static constexpr std::uint64_t kLowBits[] = {0xAAAAAAAAAAAAAAAAULL, 0xCCCCCCCCCCCCCCCCULL,
                                                 0xF0F0F0F0F0F0F0F0ULL, 0xFF00FF00FF00FF00ULL,
                                                 0xFFFF0000FFFF0000ULL, 0xFFFFFFFF00000000ULL};
    // The low count bits are set, or all 64 for a full block; count 5 gives 0x1F.
    const std::uint64_t mask = count >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << count) - 1;
    for (int k = 0; k < inputCount; ++k) {
        const int shift = inputCount - 1 - k;
        // For an aligned block, the low six bits of the row number follow fixed patterns: with 3
        // inputs, input 0 has shift 2 and takes 0xF0F0..., so rows 4 to 7 read 1. Higher bits are
        // constant across the block: at first 128, shift 7 gives all ones.
        if (first % 64 == 0) {
            words[std::size_t(k)] = mask & (shift < 6                 ? kLowBits[shift]
                                            : ((first >> shift) & 1U) ? ~std::uint64_t(0)
                                                                      : 0);
            continue;
        }
        // An unaligned start builds the word one row at a time from each row number.
        std::uint64_t word = 0;
        for (int r = 0; r < count; ++r)
            word |= std::uint64_t(((first + std::size_t(r)) >> shift) & 1U) << r;
        words[std::size_t(k)] = word;
    }
}

} // namespace korvane::cli
