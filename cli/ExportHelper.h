#pragma once

#include <QString>
#include <QStringList>
#include <ostream>

namespace korvane::cli {

// The program that writes pictures (`export`). Only it links Qt Gui, which brings some 30 more
// shared libraries and about 20 ms of loading, so that every other command starts without
// them. It lies at a fixed place relative to korvane-cli, in the build folder as installed.
QString exportHelperPath();

// Runs the export helper with the command line `args` (after the program name), its input and
// output being korvane-cli's own, and returns its exit code; ExitFileError, with a message on
// `err`, when it cannot be started or does not end normally.
int runExportHelper(const QStringList& args, std::ostream& err);

} // namespace korvane::cli
