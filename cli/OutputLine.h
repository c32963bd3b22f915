#pragma once

#include <QString>

namespace korvane::cli {

// One line of `simulate` without its line end: NAME=0 or NAME=1. A name holding "=", a line
// break, or starting with a double quote is written in double quotes with `"`, `\`, LF and CR
// escaped as \", \\, \n and \r, so that every output point takes exactly one line and the
// last "=" of a line always separates the name from the level.
QString outputLine(const QString& name, bool level);

} // namespace korvane::cli
