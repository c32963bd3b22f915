// Saving never writes a file that opening would refuse as too large: such a document is
// refused before the file is touched.
#include "SchemeTestSupport.h"
#include "files/DocumentCommands.h"
#include "files/SchemeFile.h"
#include "platform/os/FileLock.h"
#include "session/StandaloneEditor.h"
#include "support/FakeUi.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace korvane::test {
namespace {

constexpr qint64 kLimit = LockedFile::kMaxReadSize;
// A binary file of one input point is its name and this much around it.
constexpr qint64 kBinaryAroundName = 47;

QString tooLarge(const QString& path) {
    return QStringLiteral("Не удается сохранить файл \"%1\". Файл получился бы больше 64 МБ, а "
                          "такие большие файлы Korvane не читает.")
        .arg(QDir::toNativeSeparators(path));
}

struct SaveLimit : ::testing::Test {
    QTemporaryDir dir;
    FakeUi ui;
    StandaloneEditor s{ui};

    // A titled document of one input point named with `nameLength` letters, its file
    // holding "old".
    QString titledDocument(const char* file, int format, qint64 nameLength) {
        const QString path = dir.filePath(QString::fromLatin1(file));
        writeBytes(path, "old");
        placeElement(s, 0, InputType, {.name = QString(nameLength, QLatin1Char('x'))});
        s.session.file.format = format;
        SetDocumentFile(s, path);
        return path;
    }
};

TEST_F(SaveLimit, FileOfExactlyTheLimitIsWrittenAndOpens) {
    const QString path = titledDocument("edge.kvb", 1, kLimit - kBinaryAroundName);
    saveDocument(s);
    EXPECT_TRUE(ui.shown.empty()) << ui.lastText().toStdString();
    EXPECT_EQ(QFileInfo(path).size(), kLimit);
    SetDocumentFile(s, {}); // released, as by "Новый"
    FakeUi otherUi;
    StandaloneEditor opened(otherUi);
    EXPECT_TRUE(LoadScheme(opened, path)) << otherUi.lastText().toStdString();
}

TEST_F(SaveLimit, OneByteMoreIsRefusedAndTheOldFileStays) {
    for (const auto& [file, format, name] :
         {std::tuple{"big.kvb", 1, kLimit - kBinaryAroundName + 1},
          // The text format writes more around the same name.
          std::tuple{"big.kvs", 2, kLimit - kBinaryAroundName}}) {
        ui.shown.clear();
        const QString path = titledDocument(file, format, name);
        saveDocument(s);
        EXPECT_EQ(readDocumentFile(s, path), "old") << file;
        ASSERT_EQ(ui.shown.size(), 1u) << file;
        EXPECT_EQ(ui.shown[0].icon, Icon::Error);
        EXPECT_EQ(ui.shown[0].text, tooLarge(path));
        EXPECT_EQ(s.session.file.name, path); // the document keeps its file and hold
        EXPECT_TRUE(s.session.file.hold);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1 + (format == 2));
    }
}

} // namespace
} // namespace korvane::test
