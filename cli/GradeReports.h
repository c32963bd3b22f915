#pragma once

#include "Grading.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <ostream>
#include <vector>

namespace korvane::cli {

// Everything one `grade` run found, in the order the submissions were named.
struct GradeRun {
    const Reference& reference;
    std::optional<QString> rulesPath;
    std::vector<SubmissionGrade> grades;

    double meanScore() const;
};

// "A=0, B=1": the inputs of a row of the reference.
QString rowInputsText(const Reference& reference, std::size_t row);
// Why an output that was not evaluated scores 0, "" for a graded one.
QString notGradedReason(const OutputGrade& output);

// The human summary: the reference, then per submission its score, outputs, settling,
// elements and broken rules, then the mean.
void writeGradeSummary(const GradeRun& run, std::ostream& out);
// Everything, as an indented JSON document.
QByteArray gradeJson(const GradeRun& run);
// JUnit XML: a test suite per submission holding a test case per output of the reference
// (and one for the rules when a rules file is given).
QByteArray gradeJunit(const GradeRun& run);
// The gradebook: a CSV line per submission.
QByteArray gradebookCsv(const GradeRun& run);

} // namespace korvane::cli
