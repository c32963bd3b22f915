/*
 * Writes the command's error messages, each prefixed with the program name, and filters Qt's own
 * log so that only its critical and fatal messages reach standard error.
 */
#include "ErrorOutput.h"

#include "CommandLine.h"

#include <iostream>

namespace korvane::cli {

void printError(std::ostream& err, const QString& text) {
    err << (QStringLiteral("korvane-cli: ") + text).toStdString() << '\n';
}

int usageError(std::ostream& err, const QString& text) {
    printError(err, text);
    err << "Try 'korvane-cli --help'.\n";
    return ExitUsage;
}

void qtMessagesToErrorStream(QtMsgType type, const QMessageLogContext&, const QString& text) {
    // This always goes to std::cerr, because a Qt message handler receives no stream to write to.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::cerr << (QStringLiteral("korvane-cli: qt: ") + text).toStdString() << '\n';
}

} // namespace korvane::cli
