#pragma once

#include "ElementCensus.h"
#include "GradeReference.h"
#include "GradeRules.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace korvane::cli {

// Failing rows kept per output, as feedback.
inline constexpr std::size_t kShownFailures = 3;
// A submission stops being evaluated once this many rows did not settle (each costs the whole
// settling limit of passes); its remaining rows count as failing.
inline constexpr std::size_t kUnsettledRowsLimit = 256;

struct FailingRow {
    std::size_t row;
    bool expected;
    bool got;
    bool settled;
};

// One output of the reference in one submission.
struct OutputGrade {
    enum class State {
        Graded,
        Missing,             // the submission has no output point of that name: 0
        InputMissing,        // an input point of the reference is missing: 0
        DependsOnExtraInput, // its levels depend on an input point the reference lacks: 0
    };
    State state = State::Graded;
    std::size_t matching = 0; // rows whose level is the expected one
    std::vector<FailingRow> failures;
};

struct SubmissionGrade {
    QString path;
    QString error; // why it could not be read; it is graded 0
    QStringList missingInputs;
    QStringList missingOutputs;
    QStringList extraInputs;
    QStringList extraOutputs;
    std::vector<OutputGrade> outputs; // one per output of the reference, in its order
    bool evaluated = false;           // false when no output could be graded
    std::size_t evaluatedRows = 0;    // all rows, unless too many did not settle
    std::size_t unsettledRows = 0;
    ElementCensus census;
    std::vector<BrokenRule> broken;
    double score = 0; // 0 to 100

    bool readable() const { return error.isEmpty(); }
    bool settles() const { return unsettledRows == 0; }
};

// Reads the circuit at `path` (shared with other readers; `yes` answers the question about a
// text file without version information), matches its points to the reference's by name,
// evaluates the reference's rows and checks the rules. The score is 100 times the mean share
// of matching rows over the reference's outputs, less the penalty of each broken rule, at
// least 0. Never fails: a file that cannot be read is a grade with its reason.
SubmissionGrade gradeSubmission(const Reference& reference, const Rules& rules, const QString& path,
                                bool yes);

} // namespace korvane::cli
