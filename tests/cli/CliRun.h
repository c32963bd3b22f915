/*
 * Runs the built korvane-cli executable with the given arguments and collects its exit code and
 * both output streams as bytes, with UTF-8 text views for the tests.
 */
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace korvane::test {

// One run of the real korvane-cli executable.
struct CliRun {
    // Stays -1 when the run timed out.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;

    QString outText() const { return QString::fromUtf8(out); }
    QString errText() const { return QString::fromUtf8(err); }
};

// The folder comes from the build-time KORVANE_BIN_DIR macro; Windows needs the .exe suffix.
inline QString cliPath() {
#ifdef _WIN32
    return QStringLiteral(KORVANE_BIN_DIR "/korvane-cli.exe");
#else
    return QStringLiteral(KORVANE_BIN_DIR "/korvane-cli");
#endif
}

// Runs korvane-cli with `args`; `environment` replaces the process environment when given.
inline CliRun
runCli(const QStringList& args,
       const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(cliPath(), args);
    CliRun run;
    // A run past 60 seconds is recorded as a non-fatal failure. The child is then killed and
    // reaped, and the result returns with exitCode -1 and no output.
    if (!process.waitForFinished(60000)) {
        ADD_FAILURE() << "korvane-cli did not finish: " << args.join(' ').toStdString();
        process.kill();
        process.waitForFinished();
        return run;
    }
    // A crash is reported here, but the exit code is still read and returned.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << args.join(' ').toStdString();
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace korvane::test
