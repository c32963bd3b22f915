/*
 * Builds the `grade` JSON report: an object for the reference, one object per submission in run
 * order, the rules path and the mean score. Each readable submission's object nests per-output
 * results with their failing rows, settling counts, an element census and its broken rules. An
 * unreadable submission stops at its error text. Facts that do not apply, such as a row's level
 * when it never settled, are written as JSON null rather than left out.
 */
#include "GradeReports.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace korvane::cli {

using namespace Qt::StringLiterals;

namespace {

QString stateName(OutputGrade::State state) {
    // Graded leaves the switch and takes the text after it, which also covers any value not listed
    // here.
    switch (state) {
    case OutputGrade::State::Graded:
        break;
    case OutputGrade::State::Missing:
        return QStringLiteral("missing");
    case OutputGrade::State::InputMissing:
        return QStringLiteral("input missing");
    case OutputGrade::State::DependsOnExtraInput:
        return QStringLiteral("depends on extra input");
    }
    return QStringLiteral("graded");
}

QJsonObject referenceJson(const Reference& ref) {
    // This array is indexed by the RowPlan::Kind value, so its order must follow the order of that
    // enum's values.
    static const char* const kinds[] = {"exhaustive", "random", "table"};
    // Counts go through double because QJsonValue stores every number as a double.
    QJsonObject object{{u"path"_s, ref.path},
                       {u"inputs"_s, QJsonArray::fromStringList(ref.inputs)},
                       {u"outputs"_s, QJsonArray::fromStringList(ref.outputs)},
                       {u"rows"_s, double(ref.plan.rows)},
                       {u"rowChoice"_s, QLatin1String(kinds[int(ref.plan.kind)])}};
    if (ref.plan.kind == RowPlan::Kind::Random)
        object.insert(u"seed"_s, QString::number(ref.plan.seed)); // beyond a double's digits
    return object;
}

QJsonObject failingRowJson(const Reference& ref, const FailingRow& row) {
    QJsonObject inputs;
    // rowInputs rebuilds the row's input levels from the plan, so a failing row needs no stored
    // copy of them. Each input name maps to 0 or 1.
    const std::vector<bool> levels = ref.plan.rowInputs(row.row);
    for (qsizetype k = 0; k < ref.inputs.size(); ++k)
        inputs.insert(ref.inputs[k], int(levels[std::size_t(k)]));
    // Rows are counted from 1 here, so plan row 0 appears as row 1. "got" is null when the
    // submission did not settle in that row.
    QJsonObject object{{u"row"_s, double(row.row + 1)},
                       {u"inputs"_s, inputs},
                       {u"expected"_s, int(row.expected)},
                       {u"got"_s, row.settled ? QJsonValue(int(row.got)) : QJsonValue()},
                       {u"settled"_s, row.settled}};
    // Only a table reference has source lines; they are indexed by the 0-based plan row.
    if (!ref.lines.empty())
        object.insert(u"line"_s, ref.lines[row.row]);
    return object;
}

QJsonObject submissionJson(const Reference& ref, const SubmissionGrade& grade) {
    QJsonObject object{
        {u"path"_s, grade.path}, {u"score"_s, grade.score}, {u"readable"_s, grade.readable()}};
    if (!grade.readable()) {
        object.insert(u"error"_s, grade.error);
        return object;
    }
    object.insert(u"missingInputs"_s, QJsonArray::fromStringList(grade.missingInputs));
    object.insert(u"missingOutputs"_s, QJsonArray::fromStringList(grade.missingOutputs));
    object.insert(u"extraInputs"_s, QJsonArray::fromStringList(grade.extraInputs));
    object.insert(u"extraOutputs"_s, QJsonArray::fromStringList(grade.extraOutputs));
    QJsonArray outputs;
    for (std::size_t k = 0; k < grade.outputs.size(); ++k) {
        const OutputGrade& output = grade.outputs[k];
        QJsonArray failures;
        for (const FailingRow& row : output.failures)
            failures.append(failingRowJson(ref, row));
        // Grade output k is named by the reference's output k, so grade.outputs is read in the
        // reference's output order.
        outputs.append(QJsonObject{{u"name"_s, ref.outputs[qsizetype(k)]},
                                   {u"state"_s, stateName(output.state)},
                                   {u"matchingRows"_s, double(output.matching)},
                                   {u"share"_s, double(output.matching) / double(ref.plan.rows)},
                                   {u"failingRows"_s, failures}});
    }
    object.insert(u"outputs"_s, outputs);
    // settles is null for a submission that was never evaluated, which sets it apart from one that
    // was evaluated and did not settle.
    object.insert(u"settles"_s, grade.evaluated ? QJsonValue(grade.settles()) : QJsonValue());
    object.insert(u"evaluatedRows"_s, double(grade.evaluatedRows));
    object.insert(u"unsettledRows"_s, double(grade.unsettledRows));
    QJsonObject kinds;
    // The census kinds become an object that maps each kind name to its count.
    for (const auto& [kind, count] : grade.census.kinds)
        kinds.insert(kind, count);
    object.insert(u"elements"_s, QJsonObject{{u"total"_s, grade.census.elements},
                                             {u"gates"_s, grade.census.gates},
                                             {u"widestGate"_s, grade.census.widestGate},
                                             {u"byKind"_s, kinds}});
    QJsonArray broken;
    for (const BrokenRule& rule : grade.broken)
        broken.append(QJsonObject{
            {u"rule"_s, rule.rule}, {u"text"_s, rule.text}, {u"penalty"_s, rule.penalty}});
    object.insert(u"brokenRules"_s, broken);
    return object;
}

} // namespace

QByteArray gradeJson(const GradeRun& run) {
    QJsonArray submissions;
    for (const SubmissionGrade& grade : run.grades)
        submissions.append(submissionJson(run.reference, grade));
    const QJsonObject root{{u"reference"_s, referenceJson(run.reference)},
                           {u"rules"_s, run.rulesPath ? QJsonValue(*run.rulesPath) : QJsonValue()},
                           {u"submissions"_s, submissions},
                           {u"meanScore"_s, run.meanScore()}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

} // namespace korvane::cli
