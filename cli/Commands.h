#pragma once

#include "CommandLine.h"

#include <QStringList>
#include <ostream>

namespace korvane::cli {

// The whole program after Qt has started: parses `args` (without the program name), runs the
// command and returns its exit code. Results go to `out`, messages to `err`, both UTF-8.
int runCli(const QStringList& args, std::ostream& out, std::ostream& err);

// Whether the command line asks for a command that paints (it needs a QGuiApplication).
bool needsGui(const QStringList& args);

} // namespace korvane::cli
