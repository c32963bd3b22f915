// A writable document in a folder the user may not write is written in place, after a
// complete copy of it has been put in the user's state folder. Killed anywhere on the way,
// the save leaves the document or its copy whole, and the next start puts the copy back.
#include "cli/CliRun.h"
#include "files/FileSizeLimit.h"
#include "files/InterruptedSaves.h"
#include "files/SchemeTestSupport.h"
#include "files/TextSchemeWriter.h"
#include "files/Unprivileged.h"
#include "platform/os/FileReplace.h"
#include "platform/os/RecoveryCopy.h"
#include "session/StandaloneEditor.h"
#include "support/FakeUi.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace korvane::test {
namespace {

// A text document of `count` inputs named after `stem`.
QByteArray textDocument(const QString& stem, int count) {
    FakeUi ui;
    StandaloneEditor s(ui);
    for (int k = 0; k < count; ++k)
        placeElement(s, k, InputType, {.name = stem + QString::number(k), .at = {10, 10 * k}});
    return writeTextScheme(s.elements);
}

// A folder the user may not write, holding a writable doc.kvs; a state folder of its own.
struct ReadOnlyFolder {
    QTemporaryDir dir;
    QString folder = dir.filePath("shared");
    QString path = folder + "/doc.kvs";

    explicit ReadOnlyFolder(const QByteArray& content) {
        qputenv("XDG_STATE_HOME", QFile::encodeName(dir.filePath("state")));
        QDir().mkdir(folder);
        writeBytes(path, content);
        chmod(QFile::encodeName(folder).constData(), 0555);
    }
    ~ReadOnlyFolder() { chmod(QFile::encodeName(folder).constData(), 0755); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
};

QStringList recordsLeft() {
    return QDir(recoveryFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

TEST(InPlaceSave, WritesTheFileAndRemovesItsCopy) {
    runAsOrdinaryUser([] {
        ReadOnlyFolder place("old content");
        QString error;
        ASSERT_TRUE(replaceFileContents(place.path, "new", &error)) << error.toStdString();
        EXPECT_EQ(readBytes(place.path), "new");
        EXPECT_EQ(QDir(place.folder).entryList(QDir::Files), QStringList{"doc.kvs"});
        EXPECT_TRUE(recordsLeft().isEmpty());
        EXPECT_TRUE(QDir(recoveryFolder()).entryList(QDir::Files).isEmpty()); // no lock left
    });
}

TEST(InPlaceSave, NoPlaceForTheCopyRefusesTheSaveAndSuggestsSaveAs) {
    runAsOrdinaryUser([] {
        ReadOnlyFolder place("old content");
        // The state folder is a file: nothing can be made under it.
        writeBytes(place.dir.filePath("state"), "");
        QString error;
        EXPECT_FALSE(replaceFileContents(place.path, "new", &error));
        EXPECT_EQ(readBytes(place.path), "old content");
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(place.path))) << error.toStdString();
        EXPECT_TRUE(error.contains("\"Сохранить как...\"")) << error.toStdString();
    });
}

// A disk that fills up half-way: the space is not there to reserve, or a write runs out of
// it; either way the file keeps its old content and no copy is left.
TEST(InPlaceSave, FullDiskLeavesTheOldFile) {
    runAsOrdinaryUser([] {
        const QByteArray before(4000, 'o');
        ReadOnlyFolder place(before);
        QString error;
        {
            FileSizeLimit limit(6000); // room for the copy, not for the new content
            EXPECT_FALSE(replaceFileContents(place.path, QByteArray(9000, 'n'), &error));
        }
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(place.path))) << error.toStdString();
        EXPECT_EQ(readBytes(place.path), before);
        EXPECT_TRUE(recordsLeft().isEmpty());
    });
}

// Starts korvane-cli convert `from` `to` with the save pausing `pauseMs` between its steps,
// its messages going to `log`.
pid_t startConvert(const QString& from, const QString& to, int pauseMs, const QString& log) {
    qputenv("KORVANE_TEST_SAVE_STEP_PAUSE_MS", QByteArray::number(pauseMs));
    const QByteArray program = QFile::encodeName(cliPath());
    const QByteArray a = QFile::encodeName(from);
    const QByteArray b = QFile::encodeName(to);
    char* argv[] = {const_cast<char*>(program.constData()), const_cast<char*>("convert"),
                    const_cast<char*>(a.constData()), const_cast<char*>(b.constData()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray logName = QFile::encodeName(log);
    posix_spawn_file_actions_addopen(&actions, 2, logName.constData(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0600);
    pid_t pid = -1;
    const int err = posix_spawn(&pid, program.constData(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    qunsetenv("KORVANE_TEST_SAVE_STEP_PAUSE_MS");
    EXPECT_EQ(err, 0) << "cannot start " << program.constData() << ": " << strerror(err);
    return err == 0 ? pid : -1;
}

// kill -9 at random moments of `korvane-cli convert` writing in place: afterwards the file
// holds the old or the new document, or it is damaged and a whole copy of the old one is
// left, which the next start offers and puts back.
TEST(InPlaceSave, KilledAtRandomMomentsLeavesTheFileOrItsCopyWhole) {
    runAsOrdinaryUser([] {
        const QByteArray before = textDocument(QStringLiteral("Старый"), 300);
        const QByteArray after = textDocument(QStringLiteral("Новый вход "), 400);
        ReadOnlyFolder place(before);
        const QString source = place.dir.filePath("new.kvs");
        writeBytes(source, after);

        // One whole run tells how long a save takes here.
        constexpr int kPauseMs = 15;
        QElapsedTimer clock;
        clock.start();
        pid_t pid = startConvert(source, place.path, kPauseMs, place.dir.filePath("log"));
        ASSERT_GT(pid, 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        ASSERT_EQ(readBytes(place.path), after);
        const qint64 wholeRunMs = clock.elapsed();

        int damaged = 0;
        for (int run = 0; run < 60; ++run) {
            writeBytes(place.path, before);
            pid = startConvert(source, place.path, kPauseMs, place.dir.filePath("log"));
            ASSERT_GT(pid, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(
                QRandomGenerator::global()->bounded(int(wholeRunMs) + 1)));
            kill(pid, SIGKILL);
            ASSERT_EQ(waitpid(pid, &status, 0), pid);

            const QByteArray left = readBytes(place.path);
            const bool whole = left == before || left == after;
            if (!whole)
                ++damaged;
            // The next start: a damaged file is offered its copy, a whole one is not.
            FakeUi ui;
            ui.answers = {Answer::Yes};
            StandaloneEditor s(ui);
            offerInterruptedSaves(s, false);
            EXPECT_EQ(ui.shown.size(), whole ? 0u : 1u) << "run " << run;
            if (!whole) {
                EXPECT_EQ(readBytes(place.path), before) << "run " << run;
            }
            EXPECT_TRUE(recordsLeft().isEmpty()) << "run " << run;
        }
        // The moments cover the whole save, so some fall between truncating and syncing.
        EXPECT_GT(damaged, 0);
    });
}

} // namespace
} // namespace korvane::test
