#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The bench tools as a user runs them, in an empty folder: --help answers on standard output,
// anything a tool does not know is refused on standard error, and neither writes a file.
TEST(BenchTools, AnswerHelpAndRefuseWhatTheyDoNotKnow) {
    const struct {
        const char* program;
        QStringList arguments;
        int exitCode;
        const char* out;        // a part of standard output ("" for none at all)
        const char* err;        // a part of standard error ("" for none at all)
        const char* written;    // the file made, if any
        bool noDisplay = false; // run where no display can be opened
    } cases[] = {
        {KORVANE_WORST_CASE, {"--help"}, 0, "usage: korvane-worst-case FILE.kvb", "", nullptr},
        {KORVANE_WORST_CASE, {"-h"}, 0, "usage: korvane-worst-case", "", nullptr},
        {KORVANE_WORST_CASE, {"x.kvb", "--help"}, 0, "usage: korvane-worst-case", "", nullptr},
        {KORVANE_WORST_CASE,
         {"--bogus"},
         2,
         "",
         "korvane-worst-case: unknown option --bogus",
         nullptr},
        {KORVANE_WORST_CASE, {}, 2, "", "a file name is needed", nullptr},
        {KORVANE_WORST_CASE, {"a.kvb", "b.kvb"}, 2, "", "too many", nullptr},
        {KORVANE_WORST_CASE, {"w.kvb"}, 0, "", "", "w.kvb"},
        {KORVANE_WORST_CASE, {"--", "--help"}, 0, "", "", "--help"},
        // Help needs no display.
        {KORVANE_REPAINT_FLOOR, {"--help"}, 0, "usage: korvane-repaint-floor", "", nullptr, true},
        {KORVANE_REPAINT_FLOOR, {"--bogus"}, 2, "", "unknown option --bogus", nullptr},
        {KORVANE_REPAINT_FLOOR, {"--squares", "0"}, 2, "", "positive", nullptr},
        {KORVANE_BENCH, {"--help"}, 0, "--benchmark_filter", "", nullptr},
        {KORVANE_BENCH, {"--bogus"}, 2, "", "--bogus", nullptr},
    };
    for (const auto& c : cases) {
        const QString what = QFileInfo(c.program).fileName() + " " + c.arguments.join(' ');
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        QProcess tool;
        tool.setWorkingDirectory(dir.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (c.noDisplay) {
            env.insert("QT_QPA_PLATFORM", "xcb");
            env.remove("DISPLAY");
            env.remove("WAYLAND_DISPLAY");
        } else {
            env.insert("QT_QPA_PLATFORM", "offscreen");
        }
        tool.setProcessEnvironment(env);
        tool.start(c.program, c.arguments);
        ASSERT_TRUE(tool.waitForFinished(60000)) << qPrintable(what);
        const QString out = QString::fromLocal8Bit(tool.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(tool.readAllStandardError());
        EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit) << qPrintable(what);
        EXPECT_EQ(tool.exitCode(), c.exitCode) << qPrintable(what) << "\n" << qPrintable(err);
        if (*c.out) {
            EXPECT_TRUE(out.contains(c.out)) << qPrintable(what) << "\n" << qPrintable(out);
        } else {
            EXPECT_EQ(out, "") << qPrintable(what);
        }
        if (*c.err) {
            EXPECT_TRUE(err.contains(c.err)) << qPrintable(what) << "\n" << qPrintable(err);
        }
        const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        EXPECT_EQ(files, c.written ? QStringList{c.written} : QStringList()) << qPrintable(what);
        if (c.written) {
            QFile written(dir.filePath(c.written));
            ASSERT_TRUE(written.open(QIODevice::ReadOnly));
            EXPECT_TRUE(written.readAll().startsWith(QByteArray("KV\x02\x00", 4)))
                << qPrintable(what);
        }
    }
}
