/*
 * Finds the export helper beside the running program and runs it as a child process that shares
 * korvane-cli's standard input, output and error. The helper's exit code becomes korvane-cli's own
 * exit code.
 */
#include "ExportHelper.h"

#include "CommandLine.h"
#include "ErrorOutput.h"

#include <QCoreApplication>
#include <QProcess>

namespace korvane::cli {

QString exportHelperPath() {
    // KORVANE_EXPORT_HELPER: the helper's path relative to korvane-cli's folder.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/" KORVANE_EXPORT_HELPER);
}

int runExportHelper(const QStringList& args, std::ostream& err) {
    const QString program = exportHelperPath();
    QProcess helper;
    // Forwarded channels let the helper write straight to the terminal or pipe, so none of its
    // output passes through this process.
    helper.setProcessChannelMode(QProcess::ForwardedChannels);
    helper.setInputChannelMode(QProcess::ForwardedInputChannel);
    helper.start(program, args);
    if (!helper.waitForStarted(-1)) {
        printError(
            err,
            QStringLiteral("error: cannot start \"%1\": %2").arg(program, helper.errorString()));
        return ExitFileError;
    }
    // -1 waits with no time limit. A crashed or killed helper shows up as an abnormal exit status
    // below rather than as an exit code.
    helper.waitForFinished(-1);
    if (helper.exitStatus() != QProcess::NormalExit) {
        printError(err,
                   QStringLiteral("error: \"%1\" stopped: %2").arg(program, helper.errorString()));
        return ExitFileError;
    }
    return helper.exitCode();
}

} // namespace korvane::cli
