#pragma once

#include "CommandLine.h"

#include <QStringList>
#include <functional>
#include <ostream>

namespace korvane::cli {

// Runs `export` (which needs Qt Gui, unlike every other command) given the whole command line;
// returns its exit code.
using PictureExportRunner = std::function<int(const QStringList& args)>;

// The whole program after Qt has started: parses `args` (without the program name), runs the
// command and returns its exit code. Results go to `out`, messages to `err`, both UTF-8.
// `export` is handed to `exportPicture` once the command line has parsed.
int runCli(const QStringList& args, std::ostream& out, std::ostream& err,
           const PictureExportRunner& exportPicture = {});

} // namespace korvane::cli
