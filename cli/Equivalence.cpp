/*
 * Decides whether two circuits compute the same outputs. Both files are loaded, and their input
 * and output points are matched by name, with any name missing on either side printed. The rows
 * that planRows gives, all of them or random ones, are run through both circuits in bit-packed
 * batches of 64. Among the rows where the outputs differ or either circuit does not settle, the
 * one first in `smaller` order is printed as the counterexample.
 */
#include "CliUi.h"
#include "DocumentLoad.h"
#include "ErrorOutput.h"
#include "GradeCommand.h"
#include "Points.h"
#include "RowPlan.h"
#include "Settle.h"
#include "session/StandaloneEditor.h"
#include "sim/RowEvaluator.h"

#include <bit>

namespace korvane::cli {

namespace {

struct Circuit {
    QString path;
    CliUi ui;
    StandaloneEditor s{ui};
    Circuit(const QString& path, std::ostream& err, bool yes) : path(path), ui(err, yes) {}
};

// The points of `b` in the order of `a`'s names; what does not match is printed.
bool matchPoints(const Circuit& a, const std::vector<int>& aSlots, const Circuit& b,
                 const std::vector<int>& bSlots, const char* what, std::vector<int>& matched,
                 std::ostream& out) {
    std::vector<int> extra;
    const QStringList names = namesOf(a.s, aSlots);
    // matched[k] is the slot in `b` of a's k-th name, or negative when b lacks it; b's slots that
    // match no name go to `extra`.
    matched = matchByName(b.s, bSlots, names, &extra);
    QStringList missing;
    for (std::size_t k = 0; k < matched.size(); ++k)
        if (matched[k] < 0)
            missing.append(names[qsizetype(k)]);
    bool same = true;
    const auto differ = [&](const Circuit& has, const Circuit& lacks, const QStringList& list) {
        if (list.isEmpty())
            return;
        out << QStringLiteral("not equivalent: %1 has %2 point(s) %3 that %4 lacks\n")
                   .arg(has.path, QLatin1String(what), quotedNames(list), lacks.path)
                   .toStdString();
        same = false;
    };
    // Both directions are reported: names `a` has that `b` lacks, then names only `b` has.
    differ(a, b, missing);
    differ(b, a, namesOf(b.s, extra));
    return same;
}

// The order of counterexamples: fewer inputs at 1 first, then the lower value (the first
// input the most significant bit).
bool smaller(const std::vector<bool>& x, const std::vector<bool>& y) {
    const auto ones = [](const std::vector<bool>& v) {
        return std::count(v.begin(), v.end(), true);
    };
    // With x = [1,0,0] and y = [0,1,1], x has one input at 1 against two, so x comes first.
    // Between [1,0] and [0,1] the vector comparison puts [0,1] first.
    if (ones(x) != ones(y))
        return ones(x) < ones(y);
    return x < y;
}

struct Counterexample {
    std::vector<bool> inputs;
    std::vector<bool> a, b; // output levels
    bool aSettled = true;
    bool bSettled = true;
};

std::vector<bool> bitsOf(const std::vector<std::uint64_t>& words, int r) {
    std::vector<bool> bits(words.size());
    // Bit r of each word is row r of the batch, so this returns one level per point for that row.
    for (std::size_t k = 0; k < words.size(); ++k)
        bits[k] = (words[k] >> r) & 1U;
    return bits;
}

} // namespace

int runEquiv(const CommandLine& cmd, std::ostream& out, std::ostream& err) {
    Circuit a(cmd.files.at(0), err, cmd.yes);
    Circuit b(cmd.files.at(1), err, cmd.yes);
    if (!loadDocument(a.s, a.path) || !loadDocument(b.s, b.path))
        return ExitFileError;
    const Points pa = pointsOf(a.s);
    const Points pb = pointsOf(b.s);
    std::vector<int> bInputs;
    std::vector<int> bOutputs;
    // The input result is kept in a variable so that output matching still runs and prints its
    // mismatches when the inputs differ.
    const bool inputsMatch = matchPoints(a, pa.inputs, b, pb.inputs, "input", bInputs, out);
    if (!matchPoints(a, pa.outputs, b, pb.outputs, "output", bOutputs, out) || !inputsMatch)
        return ExitDiffers;

    const RowPlan plan = planRows(int(pa.inputs.size()), cmd.seed);
    if (plan.kind == RowPlan::Kind::Random)
        printError(err, QStringLiteral("%1 inputs: comparing %2")
                            .arg(pa.inputs.size())
                            .arg(plan.description()));
    RowEvaluator ea(a.s, pa.inputs, pa.outputs, kMaxSettlePasses);
    RowEvaluator eb(b.s, bInputs, bOutputs, kMaxSettlePasses);
    RowEvaluator::Batch ba;
    RowEvaluator::Batch bb;
    std::optional<Counterexample> best;
    for (std::size_t first = 0; first < plan.rows; first += 64) {
        // The last batch may be short: 70 rows give batches of 64 and 6.
        ba.rows = bb.rows = int(std::min<std::size_t>(64, plan.rows - first));
        ba.inputs.assign(pa.inputs.size(), 0);
        plan.inputs(first, ba.rows, ba.inputs);
        // b's inputs are in a's name order, so both circuits get the same levels for each row.
        bb.inputs = ba.inputs;
        ea.evaluate(ba);
        eb.evaluate(bb);
        // A row where either circuit does not settle counts as differing, as does a row where any
        // output differs.
        std::uint64_t differ = ba.unsettled | bb.unsettled;
        for (std::size_t k = 0; k < ba.outputs.size(); ++k)
            differ |= ba.outputs[k] ^ bb.outputs[k];
        if (ba.rows < 64)
            differ &= (std::uint64_t(1) << ba.rows) - 1;
        // Each step takes the lowest set bit as the row and then clears it.
        for (; differ != 0; differ &= differ - 1) {
            const int r = std::countr_zero(differ);
            std::vector<bool> inputs = bitsOf(ba.inputs, r);
            // Every batch is searched rather than stopping at the first difference, because the
            // smallest row in `smaller` order may come in a later batch.
            if (best && !smaller(inputs, best->inputs))
                continue;
            best = Counterexample{std::move(inputs), bitsOf(ba.outputs, r), bitsOf(bb.outputs, r),
                                  ((ba.unsettled >> r) & 1U) == 0, ((bb.unsettled >> r) & 1U) == 0};
        }
    }
    if (!best) {
        out << "equivalent\n";
        return ExitOk;
    }
    const QStringList outputs = namesOf(a.s, pa.outputs);
    // An unsettled circuit's output levels are not printed, only that it does not settle.
    const auto result = [&](const Circuit& c, const std::vector<bool>& values, bool settled) {
        return c.path + (settled ? QStringLiteral(" gives ") + levelsText(outputs, values)
                                 : QStringLiteral(" does not settle"));
    };
    out << QStringLiteral("counterexample: %1: %2; %3\n")
               .arg(levelsText(namesOf(a.s, pa.inputs), best->inputs),
                    result(a, best->a, best->aSettled), result(b, best->b, best->bSettled))
               .toStdString();
    return ExitDiffers;
}

} // namespace korvane::cli
