/*
 * Writes the plain-text report of a grading run: a line describing the reference (its inputs,
 * outputs and row plan), the rules file when one was given, one block of lines per submission,
 * then the count of submissions and their mean score. Each submission's block is gathered in a
 * list of lines and written at once; an unreadable submission gets only its score and the reason.
 * Output names are taken from the reference by index, so a grade's outputs must hold one entry per
 * reference output, in the reference's order.
 */
#include "GradeReports.h"
#include "Points.h"

namespace korvane::cli {

namespace {

// Scores and penalties always show one decimal, so 100 is written "100.0" and 87.5 stays "87.5".
QString number(double value) {
    return QString::number(value, 'f', 1);
}

// A row that did not settle shows "did not settle" in place of the level got, so its `got` value
// is never printed; otherwise the line reads like ": expected S=1, got S=0" after the row's label
// and inputs.
QString failingRowText(const Reference& ref, const QString& output, const FailingRow& row) {
    const QString got = row.settled ? QStringLiteral("got %1=%2").arg(output).arg(int(row.got))
                                    : QStringLiteral("did not settle");
    return ref.rowLabel(row.row) + rowInputsText(ref, row.row) +
           QStringLiteral(": expected %1=%2, ").arg(output).arg(int(row.expected)) + got;
}

// Three cases: "not evaluated" when no output was graded, "yes" when no row failed to settle,
// otherwise the unsettled count. When evaluation stopped early it also says how far it got, e.g.
// "no (256 row(s) did not settle; stopped after 320 of 1024 rows, the rest count as failing)".
QString settlingText(const SubmissionGrade& grade, std::size_t rows) {
    if (!grade.evaluated)
        return QStringLiteral("not evaluated");
    if (grade.settles())
        return QStringLiteral("yes");
    QString text = QStringLiteral("no (%1 row(s) did not settle").arg(grade.unsettledRows);
    if (grade.evaluatedRows < rows)
        text += QStringLiteral("; stopped after %1 of %2 rows, the rest count as failing")
                    .arg(grade.evaluatedRows)
                    .arg(rows);
    return text + QLatin1Char(')');
}

// Each kind appears as its count followed by its name, in the census's own order, before the gate
// count and the widest gate.
QString elementsText(const ElementCensus& census) {
    QStringList kinds;
    for (const auto& [kind, count] : census.kinds)
        kinds.append(QStringLiteral("%1 %2").arg(count).arg(kind));
    return QStringLiteral("%1 (%2); %3 gate(s), the widest of %4 input(s)")
        .arg(census.elements)
        .arg(kinds.join(QStringLiteral(", ")))
        .arg(census.gates)
        .arg(census.widestGate);
}

// The score comes first on the path's line, so it is shown even for a file that could not be read.
void writeSubmission(const Reference& ref, const SubmissionGrade& grade, std::ostream& out) {
    QStringList lines{grade.path + QStringLiteral(": ") + number(grade.score)};
    if (!grade.readable()) {
        lines.append(QStringLiteral("  cannot be read: ") + grade.error);
        out << lines.join(QLatin1Char('\n')).toStdString() << '\n';
        return;
    }
    // A line is added only for a non-empty list, so a submission whose points all match shows none
    // of these four lines.
    const auto names = [&](const char* what, const QStringList& list) {
        if (!list.isEmpty())
            lines.append(QStringLiteral("  %1: ").arg(QLatin1String(what)) + quotedNames(list));
    };
    names("missing input points", grade.missingInputs);
    names("missing output points", grade.missingOutputs);
    names("extra input points", grade.extraInputs);
    names("extra output points (not graded)", grade.extraOutputs);
    for (std::size_t k = 0; k < grade.outputs.size(); ++k) {
        const OutputGrade& output = grade.outputs[k];
        const QString& name = ref.outputs[qsizetype(k)];
        // An output that was not graded scores 0 and shows its reason in place of a row count.
        if (output.state != OutputGrade::State::Graded) {
            lines.append(QStringLiteral("  %1: 0 (%2)").arg(name, notGradedReason(output)));
            continue;
        }
        // Matching rows are counted out of all planned rows, so rows left unevaluated after an
        // early stop lower the share.
        lines.append(QStringLiteral("  %1: %2 of %3 rows match")
                         .arg(name)
                         .arg(output.matching)
                         .arg(ref.plan.rows));
        // At most kShownFailures rows appear here, the cap being applied while evaluating.
        for (const FailingRow& row : output.failures)
            lines.append(QStringLiteral("    ") + failingRowText(ref, name, row));
    }
    lines.append(QStringLiteral("  settles: ") + settlingText(grade, ref.plan.rows));
    lines.append(QStringLiteral("  elements: ") + elementsText(grade.census));
    for (const BrokenRule& rule : grade.broken)
        lines.append(QStringLiteral("  broken rule %1: %2 (-%3)")
                         .arg(rule.rule, rule.text, number(rule.penalty)));
    out << lines.join(QLatin1Char('\n')).toStdString() << '\n';
}

} // namespace

// Unreadable submissions take part with their score of 0; an empty run gives 0 instead of dividing
// by zero.
double GradeRun::meanScore() const {
    double sum = 0;
    for (const SubmissionGrade& grade : grades)
        sum += grade.score;
    return grades.empty() ? 0 : sum / double(grades.size());
}

// The row's inputs are drawn again from the plan, so a failing row needs to keep only its index.
QString rowInputsText(const Reference& reference, std::size_t row) {
    return levelsText(reference.inputs, reference.plan.rowInputs(row));
}

// Graded has no reason and falls through to the empty string.
QString notGradedReason(const OutputGrade& output) {
    switch (output.state) {
    case OutputGrade::State::Graded:
        break;
    case OutputGrade::State::Missing:
        return QStringLiteral("no output point of this name");
    case OutputGrade::State::InputMissing:
        return QStringLiteral("an input point is missing");
    case OutputGrade::State::DependsOnExtraInput:
        return QStringLiteral("depends on an extra input point");
    }
    return {};
}

void writeGradeSummary(const GradeRun& run, std::ostream& out) {
    const Reference& ref = run.reference;
    out << QStringLiteral("reference: %1: inputs %2; outputs %3; %4 rows: %5\n")
               .arg(ref.path, quotedNames(ref.inputs), quotedNames(ref.outputs))
               .arg(ref.plan.rows)
               .arg(ref.plan.description())
               .toStdString();
    if (run.rulesPath)
        out << (QStringLiteral("rules: ") + *run.rulesPath).toStdString() << '\n';
    for (const SubmissionGrade& grade : run.grades)
        writeSubmission(ref, grade, out);
    out << QStringLiteral("%1 submission(s) graded, mean score %2\n")
               .arg(run.grades.size())
               .arg(number(run.meanScore()))
               .toStdString();
}

} // namespace korvane::cli
