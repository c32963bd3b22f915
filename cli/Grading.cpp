/*
 * Grades one submission against a reference: loads the circuit through an editor whose UI records
 * messages, matches its points to the reference's by name, marks outputs that cannot be graded,
 * evaluates the reference's rows 64 at a time as bit words, then counts elements, checks the rules
 * and computes the score. matchPoints must run before evaluate, since evaluate grades only outputs
 * still in the Graded state and uses the slot vectors matchPoints fills.
 */
#include "Grading.h"

#include "CliUi.h"
#include "DocumentLoad.h"
#include "Points.h"
#include "Settle.h"
#include "session/StandaloneEditor.h"
#include "sim/Netlist.h"
#include "sim/RowEvaluator.h"

#include <algorithm>
#include <bit>
#include <sstream>

namespace korvane::cli {

namespace {

// Sink is a base listed before CliUi, so its stream is constructed before CliUi's constructor is
// handed a reference to it; bases are initialized in the order they are declared.
struct Sink {
    std::ostringstream stream;
};

// The command line's seam, keeping the messages of a load instead of printing them.
class RecordingUi : private Sink, public CliUi {
public:
    explicit RecordingUi(bool yes) : CliUi(stream, yes), yes_(yes) {}
    QStringList messages;

    // Messages are kept so that a failed load can report them as the grade's error.
    void plainMessage(const QString& text) override { messages.append(text); }
    void message(Window, const QString& text, Icon) override { messages.append(text); }
    // Questions are answered from `yes` without waiting for input, and the answer given is
    // recorded with the question.
    Answer ask(Window, const QString& text, Icon, Buttons) override {
        messages.append(text + (yes_ ? QStringLiteral(" (answered Yes)")
                                     : QStringLiteral(" (answered No; --yes answers Yes)")));
        return yes_ ? Answer::Yes : Answer::No;
    }

private:
    bool yes_;
};

// Per output slot, whether its level can depend on one of the `sources`.
std::vector<bool> dependsOn(const Editor& s, const std::vector<int>& sources,
                            const std::vector<int>& outputs) {
    // Maps slots to netlist nodes, marks the nodes of the sources, then repeats passes over the
    // gates, marking a gate once any operand is marked, until a pass marks nothing; repeated
    // passes reach gates listed before their operands, and the marking stops because nodes are
    // only ever added.
    const Netlist n = compileNetlist(s);
    std::vector<int> nodeOfSlot(kMaxElements, -1);
    for (std::size_t node = 0; node < n.slotOfNode.size(); ++node)
        nodeOfSlot[std::size_t(n.slotOfNode[node])] = int(node);
    std::vector<bool> reached(std::size_t(n.nodeCount()), false);
    for (const int slot : sources)
        reached[std::size_t(nodeOfSlot[std::size_t(slot)])] = true;
    for (bool grew = true; grew;) {
        grew = false;
        for (const Netlist::Gate& g : n.gates) {
            if (reached[g.node])
                continue;
            for (std::uint32_t k = 0; k < g.count && !reached[g.node]; ++k)
                if (reached[n.operands[g.first + k]])
                    reached[g.node] = grew = true;
        }
    }
    std::vector<bool> depends;
    for (const int slot : outputs)
        depends.push_back(slot >= 0 && reached[std::size_t(nodeOfSlot[std::size_t(slot)])]);
    return depends;
}

void matchPoints(const Editor& s, const Reference& ref, SubmissionGrade& grade,
                 std::vector<int>& inputSlots, std::vector<int>& outputSlots) {
    const Points points = pointsOf(s);
    std::vector<int> extraInputs;
    std::vector<int> extraOutputs;
    inputSlots = matchByName(s, points.inputs, ref.inputs, &extraInputs);
    outputSlots = matchByName(s, points.outputs, ref.outputs, &extraOutputs);
    // With any input missing the rows cannot drive the circuit fully, so every present output
    // becomes InputMissing below.
    for (qsizetype k = 0; k < ref.inputs.size(); ++k)
        if (inputSlots[std::size_t(k)] < 0)
            grade.missingInputs.append(ref.inputs[k]);
    for (qsizetype k = 0; k < ref.outputs.size(); ++k)
        if (outputSlots[std::size_t(k)] < 0) {
            grade.missingOutputs.append(ref.outputs[k]);
            grade.outputs[std::size_t(k)].state = OutputGrade::State::Missing;
        } else if (!grade.missingInputs.isEmpty()) {
            grade.outputs[std::size_t(k)].state = OutputGrade::State::InputMissing;
        }
    grade.extraInputs = namesOf(s, extraInputs);
    grade.extraOutputs = namesOf(s, extraOutputs);
    // The dependency search runs only when there are extra inputs; it changes only outputs still
    // Graded, so Missing and InputMissing keep their state, and outputs that the extra inputs
    // cannot reach stay graded.
    if (extraInputs.empty())
        return;
    const std::vector<bool> depends = dependsOn(s, extraInputs, outputSlots);
    for (std::size_t k = 0; k < depends.size(); ++k)
        if (depends[k] && grade.outputs[k].state == OutputGrade::State::Graded)
            grade.outputs[k].state = OutputGrade::State::DependsOnExtraInput;
}

// Evaluates the reference's rows and counts the matching ones of every graded output.
void evaluate(const Editor& s, const Reference& ref, const std::vector<int>& inputSlots,
              const std::vector<int>& outputSlots, SubmissionGrade& grade) {
    std::vector<std::size_t> graded; // reference outputs
    std::vector<int> gradedSlots;
    for (std::size_t k = 0; k < grade.outputs.size(); ++k)
        if (grade.outputs[k].state == OutputGrade::State::Graded) {
            graded.push_back(k);
            gradedSlots.push_back(outputSlots[k]);
        }
    // With no graded output, `evaluated` stays false and the reports say "not evaluated".
    if (graded.empty())
        return;
    grade.evaluated = true;
    RowEvaluator evaluator(s, inputSlots, gradedSlots, kMaxSettlePasses);
    RowEvaluator::Batch batch;
    const std::size_t rows = ref.plan.rows;
    // Bit r of each word stands for row first + r.
    for (std::size_t first = 0; first < rows; first += 64) {
        batch.rows = int(std::min<std::size_t>(64, rows - first));
        batch.inputs.assign(inputSlots.size(), 0);
        ref.plan.inputs(first, batch.rows, batch.inputs);
        evaluator.evaluate(batch);
        // Marks the block's real rows: with 1000 rows the last block holds 40, so the mask has its
        // low 40 bits set; a full block is handled apart because shifting by 64 is undefined.
        const std::uint64_t mask =
            batch.rows == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << batch.rows) - 1;
        for (std::size_t j = 0; j < graded.size(); ++j) {
            OutputGrade& out = grade.outputs[graded[j]];
            const std::uint64_t expected = ref.expectedWord(first / 64, graded[j]);
            // A row fails when its level differs from the expected one or when it did not settle,
            // whatever its level.
            std::uint64_t failing = ((batch.outputs[j] ^ expected) | batch.unsettled) & mask;
            out.matching += std::size_t(batch.rows - std::popcount(failing));
            // failing &= failing - 1 clears the lowest set bit that countr_zero found, so failures
            // are kept in row order until kShownFailures are held; later blocks still count but
            // add none.
            for (; failing != 0 && out.failures.size() < kShownFailures; failing &= failing - 1) {
                const int r = std::countr_zero(failing);
                out.failures.push_back({first + std::size_t(r), bool((expected >> r) & 1U),
                                        bool((batch.outputs[j] >> r) & 1U),
                                        ((batch.unsettled >> r) & 1U) == 0});
            }
        }
        grade.evaluatedRows = first + std::size_t(batch.rows);
        grade.unsettledRows += std::size_t(std::popcount(batch.unsettled & mask));
        // Rows after the block that reaches the limit stay unevaluated, and since they add no
        // matches they count as failing.
        if (grade.unsettledRows >= kUnsettledRowsLimit)
            return;
    }
}

// Each graded output adds its share of matching rows; ungraded ones add nothing but still count in
// the divisor. Two outputs, one matching 48 of 64 and one Missing, give 37.5; a broken rule of
// penalty 25 leaves 12.5, and the result never falls below 0.
double scoreOf(const SubmissionGrade& grade, std::size_t rows) {
    double shares = 0;
    for (const OutputGrade& out : grade.outputs)
        if (out.state == OutputGrade::State::Graded)
            shares += double(out.matching) / double(rows);
    double score = 100 * shares / double(grade.outputs.size());
    for (const BrokenRule& rule : grade.broken)
        score -= rule.penalty;
    return std::max(0.0, score);
}

} // namespace

SubmissionGrade gradeSubmission(const Reference& reference, const Rules& rules, const QString& path,
                                bool yes) {
    SubmissionGrade grade;
    grade.path = path;
    // Sized before loading, so even an unreadable file has one zeroed entry per reference output
    // for the reports.
    grade.outputs.resize(std::size_t(reference.outputs.size()));
    RecordingUi ui(yes);
    StandaloneEditor s(ui);
    if (!loadDocument(s, path)) {
        // The recorded messages are joined and their whitespace collapsed, giving the reason on
        // one line.
        grade.error = ui.messages.isEmpty() ? QStringLiteral("cannot be read")
                                            : ui.messages.join(QLatin1Char(' ')).simplified();
        return grade;
    }
    if (s.document.usedCount() == 0) {
        grade.error = QStringLiteral("the file holds no element");
        return grade;
    }
    std::vector<int> inputSlots;
    std::vector<int> outputSlots;
    matchPoints(s, reference, grade, inputSlots, outputSlots);
    evaluate(s, reference, inputSlots, outputSlots, grade);
    grade.census = censusOf(s, rules.negatedOwnKind);
    const Points points = pointsOf(s);
    // The rules see the names of every input and output point, matched or extra.
    grade.broken =
        brokenRules(rules, grade.census, namesOf(s, points.inputs) + namesOf(s, points.outputs));
    grade.score = scoreOf(grade, reference.plan.rows);
    return grade;
}

} // namespace korvane::cli
