/*
 * Checks how LockedFile modes exclude one another and how replaceFileContents rewrites a file.
 * Each FileLock test starts from doc.kvb holding old content in a fresh temporary folder. The lock
 * table opens a first and a second mode in this process and, except on Windows, probes the second
 * mode from another process; only two readers share a file. Replacement must write the new bytes,
 * refuse files held or read by others, and write through a link. On failure it must keep the old
 * content and leave no temporary file. On Linux the read-only cases run as an ordinary user.
 */
#include "FileSizeLimit.h"
#include "LockProbe.h"
#include "SchemeTestSupport.h"
#include "Unprivileged.h"
#include "platform/os/FileReplace.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace korvane;
using namespace korvane::test;

namespace {

using Mode = LockedFile::Mode;

struct FileLock : ::testing::Test {
    QTemporaryDir dir;
    QString path = dir.filePath("doc.kvb");
    // Every test starts from the same known content, so the failure cases can show it was kept.
    void SetUp() override { writeBytes(path, "old content"); }
};

// --- who may open a file that someone already has open ---

struct LockCase {
    const char* name;
    Mode first;
    Mode second;
    bool secondOpens;
};

struct LockSemantics : FileLock, ::testing::WithParamInterface<LockCase> {};

TEST_P(LockSemantics, SecondOpenerInThisAndInAnotherProcess) {
    const LockCase& c = GetParam();
    auto first = LockedFile::open(path, c.first, nullptr);
    ASSERT_TRUE(first);
    QString error;
    // The second opener fills in error when it is refused.
    auto second = LockedFile::open(path, c.second, &error);
    EXPECT_EQ(second != nullptr, c.secondOpens);
    if (!c.secondOpens) {
        // A refusal names the file and says it is busy.
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
        EXPECT_TRUE(error.contains("занят")) << error.toStdString();
    }
    // The second is closed before the other process probes, so only the first lock stands.
    second.reset();
#ifndef _WIN32
    EXPECT_EQ(lockableFromAnotherProcess(path, c.second), c.secondOpens);
#endif
    // Once the first is released, the second mode is free everywhere.
    first.reset();
    EXPECT_TRUE(lockable(path, c.second));
#ifndef _WIN32
    EXPECT_TRUE(lockableFromAnotherProcess(path, c.second));
#endif
}

// Read is korvane-cli, Hold the editor's hold and Open, ReadWrite the moment of a save.
INSTANTIATE_TEST_SUITE_P(
    Table, LockSemantics,
    ::testing::Values(LockCase{"ReaderThenReader", Mode::Read, Mode::Read, true},
                      LockCase{"ReaderThenEditor", Mode::Read, Mode::Hold, false},
                      LockCase{"ReaderThenSave", Mode::Read, Mode::ReadWrite, false},
                      LockCase{"EditorThenReader", Mode::Hold, Mode::Read, false},
                      LockCase{"EditorThenEditor", Mode::Hold, Mode::Hold, false},
                      LockCase{"EditorThenSave", Mode::Hold, Mode::ReadWrite, false},
                      LockCase{"SaveThenReader", Mode::ReadWrite, Mode::Read, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileLock, ManyReadersAtOnceAndTheHoldWaitsForTheLast) {
    std::vector<std::unique_ptr<LockedFile>> readers;
    // Thirty-two readers share the file, and none of them may write.
    for (int k = 0; k < 32; ++k) {
        readers.push_back(LockedFile::open(path, Mode::Read, nullptr));
        ASSERT_TRUE(readers.back()) << k;
        EXPECT_FALSE(readers.back()->writable());
    }
    // Dropping readers one at a time, the hold stays refused while even one remains.
    while (readers.size() > 1) {
        readers.pop_back();
        EXPECT_FALSE(lockable(path, Mode::Hold));
    }
    readers.clear();
    // With no readers left, the hold opens and may write.
    auto hold = LockedFile::open(path, Mode::Hold, nullptr);
    ASSERT_TRUE(hold);
    EXPECT_TRUE(hold->writable());
}

TEST_F(FileLock, ReadsTheWholeFile) {
    auto file = LockedFile::open(path, Mode::Hold, nullptr);
    ASSERT_TRUE(file);
    QByteArray data;
    ASSERT_TRUE(file->readAll(&data, nullptr));
    EXPECT_EQ(data, "old content");
}

TEST_F(FileLock, FileLargerThanTheLimitIsRefusedBeforeItIsRead) {
    const QString big = dir.filePath("big.kvs");
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(LockedFile::kMaxReadSize)); // sparse: nothing is written
    }
    // A file of exactly kMaxReadSize bytes is still read whole.
    auto file = LockedFile::open(big, Mode::Read, nullptr);
    ASSERT_TRUE(file);
    QByteArray data;
    QString error;
    ASSERT_TRUE(file->readAll(&data, &error)) << error.toStdString();
    EXPECT_EQ(data.size(), LockedFile::kMaxReadSize);
    // Frees the large buffer before the second read.
    data = QByteArray();

#ifdef _WIN32
    // A reader shares no writing on Windows: the file grows between two opens instead.
    file.reset();
    ASSERT_TRUE(QFile(big).resize(LockedFile::kMaxReadSize + 1));
    file = LockedFile::open(big, Mode::Read, nullptr);
    ASSERT_TRUE(file);
#else
    // Here the file grows while the reader is open, so the size is checked when reading, not when
    // opening.
    ASSERT_TRUE(QFile(big).resize(LockedFile::kMaxReadSize + 1));
#endif
    // One byte over the limit is refused, data stays empty, and the error names the file and the
    // limit.
    EXPECT_FALSE(file->readAll(&data, &error));
    EXPECT_TRUE(data.isEmpty());
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(big))) << error.toStdString();
    EXPECT_TRUE(error.contains("64 МБ")) << error.toStdString();
}

TEST_F(FileLock, OnlyExistingRegularFilesOpen) {
    QString error;
    EXPECT_FALSE(LockedFile::open(dir.filePath("missing"), Mode::Read, &error));
    // The error names the missing file.
    EXPECT_TRUE(error.contains("missing"));
    // A folder opens in neither mode.
    for (const Mode mode : {Mode::Read, Mode::Hold})
        EXPECT_FALSE(LockedFile::open(dir.path(), mode, &error));
#ifndef _WIN32
    // A pipe without a writer must not block the open.
    const QString fifo = dir.filePath("pipe");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Every mode refuses the pipe.
    for (const Mode mode : {Mode::Read, Mode::ReadWrite, Mode::Hold})
        EXPECT_FALSE(LockedFile::open(fifo, mode, &error));
#endif
}

// --- replacing a file's contents ---

TEST_F(FileLock, ReplaceWritesTheNewContentAndLeavesNoTemporaryFile) {
    // A null error pointer is passed where no message is wanted.
    ASSERT_TRUE(replaceFileContents(path, "new", nullptr));
    EXPECT_EQ(readBytes(path), "new");
    // Only the document remains in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"doc.kvb"});
}

TEST_F(FileLock, ReplaceLeavesAFileThatIsHeldOrReadAlone) {
    // Either kind of lock held by another opener blocks the replace.
    for (const Mode mode : {Mode::Hold, Mode::Read}) {
        auto other = LockedFile::open(path, mode, nullptr);
        QString error;
        EXPECT_FALSE(replaceFileContents(path, "new", &error));
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path)));
        other.reset();
        // The old content survives each refusal.
        EXPECT_EQ(readBytes(path), "old content");
    }
}

#ifndef _WIN32
// A document reached through a link keeps the link: the file it points to gets the content.
TEST_F(FileLock, ReplaceWritesThroughALink) {
    const QString link = dir.filePath("link.kvb");
    ASSERT_TRUE(QFile::link(path, link));
    QString error;
    ASSERT_TRUE(replaceFileContents(link, "new", &error)) << error.toStdString();
    // The link stays a link, and its target takes the new content.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readBytes(path), "new");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System),
              (QStringList{"doc.kvb", "link.kvb"}));
}
#endif

TEST_F(FileLock, ReplaceIntoAMissingFolderFails) {
    QString error;
    // A folder that does not exist makes the replace fail, and the error names the file.
    EXPECT_FALSE(replaceFileContents(dir.filePath("no/such/folder/x.kvb"), "new", &error));
    EXPECT_TRUE(error.contains("x.kvb"));
}

#ifdef __linux__
TEST_F(FileLock, FailedWriteKeepsTheOldFile) {
    QString error;
    {
        // The 100-byte limit lasts only for this scope, so the 1000-byte write fails part way.
        FileSizeLimit limit(100);
        EXPECT_FALSE(replaceFileContents(path, QByteArray(1000, 'x'), &error));
    }
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
    EXPECT_EQ(readBytes(path), "old content");
    // Neither the partial write nor any temporary file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"doc.kvb"});
}

// --- files and folders the user may not write ---

TEST(ReadOnlyFiles, ReadOnlyFileIsHeldForReadingAndNeverWritten) {
    // Runs without privilege, so the 0444 mode refuses writing.
    runAsOrdinaryUser([] {
        QTemporaryDir dir;
        const QString path = dir.filePath("doc.kvb");
        writeBytes(path, "old content");
        ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0444), 0);

        auto hold = LockedFile::open(path, Mode::Hold, nullptr);
        ASSERT_TRUE(hold);
        // The hold opens on a read-only file but can never write.
        EXPECT_FALSE(hold->writable());
        EXPECT_TRUE(lockable(path, Mode::Read)); // readers may read it with the editor
        EXPECT_TRUE(lockableFromAnotherProcess(path, Mode::Read));
        // Writing stays refused while the hold is kept.
        EXPECT_FALSE(lockable(path, Mode::ReadWrite));

        hold.reset();
        QString error;
        // After the hold is released, the replace still fails and changes nothing.
        EXPECT_FALSE(replaceFileContents(path, "new", &error));
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
        EXPECT_EQ(readBytes(path), "old content");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"doc.kvb"});
    });
}

TEST(ReadOnlyFiles, WritableFileInAReadOnlyFolderIsWrittenInPlace) {
    runAsOrdinaryUser([] {
        QTemporaryDir dir;
        qputenv("XDG_STATE_HOME", QFile::encodeName(dir.filePath("state"))); // for the copy
        const QString folder = dir.filePath("shared");
        ASSERT_TRUE(QDir().mkdir(folder));
        const QString path = folder + "/doc.kvb";
        writeBytes(path, "old content");
        // The folder refuses new entries while the file itself stays writable.
        ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0555), 0);

        QString error;
        // The existing file is rewritten in place, with no new file beside it.
        EXPECT_TRUE(replaceFileContents(path, "new", &error)) << error.toStdString();
        EXPECT_EQ(readBytes(path), "new");
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"doc.kvb"});
        // A new file cannot be made there at all.
        EXPECT_FALSE(replaceFileContents(folder + "/other.kvb", "new", &error));
        EXPECT_TRUE(error.contains("other.kvb")) << error.toStdString();
        // Writing is given back to the folder so the temporary folder can be removed.
        ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0755), 0);
    });
}
#endif

} // namespace
