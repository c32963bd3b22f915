#include "FileSizeLimit.h"
#include "LockProbe.h"
#include "SchemeTestSupport.h"
#include "platform/os/FileReplace.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace korvane;
using namespace korvane::test;

namespace {

struct FileLock : ::testing::Test {
    QTemporaryDir dir;
    QString path = dir.filePath("doc.kvb");
    void SetUp() override { writeBytes(path, "old content"); }
};

TEST_F(FileLock, SecondLockAttemptFailsUntilTheFirstIsReleased) {
    auto hold = LockedFile::open(path, LockedFile::Mode::Read, nullptr);
    ASSERT_TRUE(hold);
    QString error;
    EXPECT_FALSE(LockedFile::open(path, LockedFile::Mode::ReadWrite, &error));
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
    EXPECT_TRUE(error.contains("занят")) << error.toStdString();
#ifndef _WIN32
    EXPECT_FALSE(lockableFromAnotherProcess(path));
#endif
    hold.reset();
    EXPECT_TRUE(lockable(path));
#ifndef _WIN32
    EXPECT_TRUE(lockableFromAnotherProcess(path));
#endif
}

TEST_F(FileLock, ReadsTheWholeFile) {
    auto file = LockedFile::open(path, LockedFile::Mode::ReadWrite, nullptr);
    ASSERT_TRUE(file);
    QByteArray data;
    ASSERT_TRUE(file->readAll(&data, nullptr));
    EXPECT_EQ(data, "old content");
}

TEST_F(FileLock, OnlyExistingRegularFilesOpen) {
    QString error;
    EXPECT_FALSE(LockedFile::open(dir.filePath("missing"), LockedFile::Mode::Read, &error));
    EXPECT_TRUE(error.contains("missing"));
    EXPECT_FALSE(LockedFile::open(dir.path(), LockedFile::Mode::Read, &error));
#ifndef _WIN32
    // A pipe without a writer must not block the open.
    const QString fifo = dir.filePath("pipe");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(LockedFile::open(fifo, LockedFile::Mode::Read, &error));
    EXPECT_FALSE(LockedFile::open(fifo, LockedFile::Mode::ReadWrite, &error));
#endif
}

TEST_F(FileLock, ReplaceWritesTheNewContentAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(replaceFileContents(path, "new", nullptr));
    EXPECT_EQ(readBytes(path), "new");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"doc.kvb"});
}

TEST_F(FileLock, ReplaceLeavesAHeldFileAlone) {
    auto hold = LockedFile::open(path, LockedFile::Mode::Read, nullptr);
    QString error;
    EXPECT_FALSE(replaceFileContents(path, "new", &error));
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path)));
    hold.reset();
    EXPECT_EQ(readBytes(path), "old content");
}

TEST_F(FileLock, ReplaceIntoAMissingFolderFails) {
    QString error;
    EXPECT_FALSE(replaceFileContents(dir.filePath("no/such/folder/x.kvb"), "new", &error));
    EXPECT_TRUE(error.contains("x.kvb"));
}

#ifdef __linux__
TEST_F(FileLock, FailedWriteKeepsTheOldFile) {
    QString error;
    {
        FileSizeLimit limit(100);
        EXPECT_FALSE(replaceFileContents(path, QByteArray(1000, 'x'), &error));
    }
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
    EXPECT_EQ(readBytes(path), "old content");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"doc.kvb"});
}
#endif

} // namespace
