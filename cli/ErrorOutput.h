#pragma once

#include <QString>
#include <QtGlobal>
#include <ostream>

namespace korvane::cli {

// "korvane-cli: TEXT" and a line end, UTF-8.
void printError(std::ostream& err, const QString& text);

// A usage error: the message, then the hint to --help. Returns ExitUsage.
int usageError(std::ostream& err, const QString& text);

// Qt's own notes (a missing runtime folder on a display-less machine, font fallbacks) are not
// the command's output; only its critical messages reach the error stream.
void qtMessagesToErrorStream(QtMsgType type, const QMessageLogContext&, const QString& text);

} // namespace korvane::cli
