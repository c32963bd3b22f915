/*
 * Builds the gradebook as UTF-8 CSV text: a header, then one row per submission with its path,
 * score, the share of matching rows of each reference output, its element census, the names of its
 * broken rules and notes. Output columns follow the reference's order, as do the entries of each
 * grade's outputs.
 */
#include "Csv.h"
#include "GradeReports.h"

namespace korvane::cli {

namespace {

// Share in percent with one decimal: 45 matching of 64 rows gives 70.3.
QString percent(std::size_t part, std::size_t whole) {
    return QString::number(100.0 * double(part) / double(whole), 'f', 1);
}

// What the score does not show: why a file was not read, missing and extra points.
QString notes(const SubmissionGrade& grade) {
    // An unreadable file was never checked further, so its only note is why it could not be read.
    if (!grade.readable())
        return grade.error;
    QStringList notes;
    const auto add = [&](const char* what, const QStringList& names) {
        if (!names.isEmpty())
            notes.append(QLatin1String(what) + names.join(QStringLiteral(", ")));
    };
    add("missing inputs: ", grade.missingInputs);
    add("missing outputs: ", grade.missingOutputs);
    add("extra inputs: ", grade.extraInputs);
    add("extra outputs: ", grade.extraOutputs);
    // Unsettled rows are noted only when evaluation ran; when no output was graded there is
    // nothing to report.
    if (grade.evaluated && !grade.settles())
        notes.append(QStringLiteral("%1 row(s) did not settle").arg(grade.unsettledRows));
    return notes.join(QStringLiteral("; "));
}

} // namespace

QByteArray gradebookCsv(const GradeRun& run) {
    const Reference& ref = run.reference;
    QStringList header{QStringLiteral("submission"), QStringLiteral("score")};
    for (const QString& output : ref.outputs)
        header.append(output + QStringLiteral(" %"));
    header << QStringLiteral("elements") << QStringLiteral("gates") << QStringLiteral("widest gate")
           << QStringLiteral("broken rules") << QStringLiteral("notes");
    QString text = csvLine(header) + QLatin1Char('\n');
    for (const SubmissionGrade& grade : run.grades) {
        QStringList fields{grade.path, QString::number(grade.score, 'f', 1)};
        for (const OutputGrade& output : grade.outputs)
            fields.append(output.state == OutputGrade::State::Graded && grade.readable()
                              ? percent(output.matching, ref.plan.rows)
                              : QStringLiteral("0.0"));
        QStringList broken;
        for (const BrokenRule& rule : grade.broken)
            broken.append(rule.rule);
        const bool read = grade.readable();
        // The census columns are left empty for an unreadable file rather than showing zeros;
        // broken rules are listed by name, separated by spaces.
        fields << (read ? QString::number(grade.census.elements) : QString())
               << (read ? QString::number(grade.census.gates) : QString())
               << (read ? QString::number(grade.census.widestGate) : QString())
               << broken.join(QStringLiteral(" ")) << notes(grade);
        text += csvLine(fields) + QLatin1Char('\n');
    }
    return text.toUtf8();
}

} // namespace korvane::cli
