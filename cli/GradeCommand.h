#pragma once

#include "CommandLine.h"

#include <ostream>

namespace korvane::cli {

// grade REFERENCE SUBMISSION...: the summary to `out`, the reports to their files, messages
// to `err`. ExitOk once every submission is graded; ExitFileError when the reference, the
// rules or a folder cannot be read or a report cannot be written; ExitUsage for rules or a
// reference that cannot serve, or no submission at all; ExitUnsettled when the reference
// circuit does not settle.
int runGrade(const CommandLine& cmd, std::ostream& out, std::ostream& err);

// equiv A B: "equivalent" (ExitOk) or the smallest counterexample (ExitDiffers).
int runEquiv(const CommandLine& cmd, std::ostream& out, std::ostream& err);

} // namespace korvane::cli
