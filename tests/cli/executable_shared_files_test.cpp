// korvane-cli on files shared with other runs and with the editor, foreign and huge files.
#include "CliRun.h"
#include "files/SchemeTestSupport.h"
#include "platform/os/FileLock.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace korvane::test {
namespace {

QJsonArray elementsOf(const QByteArray& json) {
    // Output that is not JSON gives an empty array, and the caller's checks then fail.
    return QJsonDocument::fromJson(json).object().value("elements").toArray();
}

class CliSharedFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Each test works on its own copy in a fresh temporary folder, so locks taken here never touch
    // the shared fixture.
    QString copyOf(const char* fixture) {
        const QString path = dir.filePath(QString::fromUtf8(fixture));
        writeBytes(path, readBytes(testData(fixture)));
        return path;
    }
};

// Batch grading in parallel (xargs -P, make -j): every run reads the one document.
TEST_F(CliSharedFiles, ManyRunsReadOneDocumentAtOnce) {
    const QString path = copyOf("half_adder.kvs");
    const QByteArray expected = runCli({"dump", path}).out;
    ASSERT_FALSE(expected.isEmpty());
    // Three rounds of eight simultaneous dumps run. Each must exit 0 with output byte-identical to
    // a single run, so concurrent readers neither refuse nor disturb one another.
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<QProcess>> runs;
        for (int k = 0; k < 8; ++k) {
            runs.push_back(std::make_unique<QProcess>());
            runs.back()->start(cliPath(), {"dump", path});
        }
        for (auto& run : runs) {
            ASSERT_TRUE(run->waitForFinished(60000));
            EXPECT_EQ(run->exitCode(), 0) << run->readAllStandardError().data();
            EXPECT_EQ(run->readAllStandardOutput(), expected);
        }
    }
}

TEST_F(CliSharedFiles, DocumentTheEditorHoldsIsRefusedAsBusy) {
    const QString path = copyOf("half_adder.kvs");
    // Hold mode keeps the file locked until the handle is reset.
    auto hold = LockedFile::open(path, LockedFile::Mode::Hold, nullptr);
    ASSERT_TRUE(hold);
    const CliRun busy = runCli({"table", path});
    EXPECT_EQ(busy.exitCode, 1);
    EXPECT_TRUE(busy.errText().contains("занят")) << busy.err.data();
    // Once the hold is released the same command succeeds, so the refusal came from the lock
    // alone.
    hold.reset();
    EXPECT_EQ(runCli({"table", path}).exitCode, 0);
}

TEST_F(CliSharedFiles, ForeignTextFileIsRefusedUnlessYesIsGiven) {
    const QString path = copyOf("notes.txt");
    // Without --yes the foreign file is refused with exit 1, and nothing goes to stdout.
    const CliRun no = runCli({"dump", path});
    EXPECT_EQ(no.exitCode, 1);
    EXPECT_TRUE(no.out.isEmpty());
    EXPECT_TRUE(no.errText().contains("Нет информации о версии файла.")) << no.err.data();

    // With --yes the file is read anyway, as a document with no elements.
    const CliRun yes = runCli({"dump", "--yes", path});
    ASSERT_EQ(yes.exitCode, 0) << yes.err.data();
    EXPECT_TRUE(elementsOf(yes.out).isEmpty());

    // A marked file without a version line is an empty document, as always.
    const QString marked = dir.filePath("marked.kvs");
    // The file holds the marker alone, with no version line and no element lines.
    writeBytes(marked, "!<KVSF>\r\n");
    const CliRun empty = runCli({"dump", marked});
    ASSERT_EQ(empty.exitCode, 0) << empty.err.data();
    EXPECT_TRUE(elementsOf(empty.out).isEmpty());
}

TEST_F(CliSharedFiles, Utf8SchemeWithoutMarkKeepsItsNames) {
    const CliRun run = runCli({"dump", copyOf("small_utf8.kvs")});
    ASSERT_EQ(run.exitCode, 0) << run.err.data();
    const QJsonArray elements = elementsOf(run.out);
    ASSERT_EQ(elements.size(), 3);
    // The Cyrillic names of the first and third elements must come out unchanged.
    EXPECT_EQ(elements[0].toObject().value("name").toString(), "Вход");
    EXPECT_EQ(elements[2].toObject().value("name").toString(), "Выход");
}

TEST_F(CliSharedFiles, FileAboveTheSizeLimitIsRefusedNamingIt) {
    const QString path = dir.filePath("huge.kvs");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is one byte over the limit. resize extends it without writing content, so the
        // test stays fast.
        ASSERT_TRUE(f.resize(LockedFile::kMaxReadSize + 1)); // sparse: nothing is written
    }
    const CliRun run = runCli({"dump", path});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.errText().contains(QDir::toNativeSeparators(path))) << run.err.data();
    EXPECT_TRUE(run.errText().contains("64 МБ")) << run.err.data();
}

} // namespace
} // namespace korvane::test
