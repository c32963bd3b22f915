/*
 * Tests the editor's start arguments at three levels: parseStartArguments on a full argument list
 * with a base folder, helpOrVersionAsked on a raw argc/argv before any Qt object exists, and the
 * built korvane executable run as a child process. The table test resolves relative file names
 * against the temporary folder and compares action, file and error together. The process test
 * strips the display variables, so help and version must answer without a display, while the
 * unknown-option run gets the offscreen platform.
 */
#include "app/StartArguments.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

using namespace korvane;
using Action = StartArguments::Action;

TEST(StartArguments, Table) {
    // cleanPath puts the base in the same form the parser returns, so expected paths compare as
    // plain strings.
    const QString here = QDir::cleanPath(QDir::tempPath());
    struct Case {
        QStringList args; // after the program's name
        Action action;
        QString file;
    };
    // Relative names are joined to the base and cleaned, so "../x/./adder.kvb" loses its "./". On
    // Windows backslashes become slashes, and after "--" a name starting with "-" is a file. A
    // second file or an empty name is an error.
    const std::vector<Case> cases = {
        {{}, Action::Run, {}},
        {{"adder.kvs"}, Action::Run, here + "/adder.kvs"},
        {{"../x/./adder.kvb"}, Action::Run, QDir::cleanPath(here + "/../x/adder.kvb")},
#ifdef _WIN32
        {{"C:/abs/Схема 1.kvs"}, Action::Run, "C:/abs/Схема 1.kvs"},
        {{"C:\\abs\\Схема 1.kvs"}, Action::Run, "C:/abs/Схема 1.kvs"},
        {{"\\\\server\\share\\a.kvb"}, Action::Run, "//server/share/a.kvb"},
#else
        {{"/abs/Схема 1.kvs"}, Action::Run, "/abs/Схема 1.kvs"},
#endif
        {{"--", "-odd.kvs"}, Action::Run, here + "/-odd.kvs"},
        {{"--help"}, Action::Help, {}},
        {{"-h"}, Action::Help, {}},
        {{"--version"}, Action::Version, {}},
        {{"--frobnicate"}, Action::Error, {}},
        {{"-x"}, Action::Error, {}},
        {{"a.kvs", "b.kvs"}, Action::Error, {}},
        {{""}, Action::Error, {}},
    };
    for (const Case& c : cases) {
        const StartArguments got = parseStartArguments(QStringList{"korvane"} + c.args, here);
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(got.action, c.action) << what;
        EXPECT_EQ(got.file, c.file) << what;
        // An error message is expected exactly when the action is Error.
        EXPECT_EQ(got.error.isEmpty(), c.action != Action::Error) << what;
    }
    EXPECT_TRUE(
        parseStartArguments({"korvane", "--frobnicate"}, here).error.contains("frobnicate"));
}

TEST(StartArguments, HelpAndVersionAreSeenBeforeQtStarts) {
    struct Case {
        std::vector<const char*> argv;
        Action action;
    };
    // Qt's own options such as "-platform offscreen" are passed over. The first of --version and
    // --help decides, and after "--" neither counts.
    const std::vector<Case> cases = {
        {{"korvane"}, Action::Run},
        {{"korvane", "a.kvs"}, Action::Run},
        {{"korvane", "-platform", "offscreen", "--help"}, Action::Help},
        {{"korvane", "--version", "--help"}, Action::Version},
        {{"korvane", "--", "--help"}, Action::Run}, // a file named --help
    };
    for (const Case& c : cases)
        EXPECT_EQ(helpOrVersionAsked(int(c.argv.size()), c.argv.data()), c.action) << c.argv.back();
}

namespace {
struct EditorRun {
    int exitCode = -1;
    QByteArray out, err;
};

// Returns exitCode -1 with empty output when the child runs past 30 seconds or does not exit
// normally.
EditorRun runEditor(const QStringList& args, bool withDisplay) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Both display variables are removed, so a child that tried to open a display would find none;
    // withDisplay supplies the offscreen platform instead.
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    if (withDisplay)
        env.insert("QT_QPA_PLATFORM", "offscreen");
    else
        env.remove("QT_QPA_PLATFORM");
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(KORVANE_BIN_DIR "/korvane"), args);
    EditorRun run;
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}
} // namespace

TEST(StartArguments, TheEditorAnswersHelpAndVersionWithoutADisplayAndRefusesUnknownOptions) {
    const EditorRun help = runEditor({"--help"}, false);
    EXPECT_EQ(help.exitCode, 0) << help.err.data();
    EXPECT_TRUE(help.out.startsWith("Usage: korvane [FILE]")) << help.out.data();

    const EditorRun version = runEditor({"--version"}, false);
    EXPECT_EQ(version.exitCode, 0) << version.err.data();
    EXPECT_EQ(QString::fromUtf8(version.out), startVersionText());

    // The unknown option runs with a display, so the refusal is tested apart from display
    // start-up. It must exit with code 2, print nothing on standard output, and name both the
    // option and korvane --help on standard error.
    const EditorRun unknown = runEditor({"--frobnicate"}, true);
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.out.isEmpty());
    EXPECT_TRUE(unknown.err.contains("frobnicate")) << unknown.err.data();
    EXPECT_TRUE(unknown.err.contains("korvane --help")) << unknown.err.data();
}
