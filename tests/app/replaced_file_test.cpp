// A file put in place of the open document (moved or copied over it) or changed since it was
// opened or saved is not overwritten by Save without asking.
#include "app/Application.h"
#include "app/MainWindow.h"
#include "files/DocumentCommands.h"
#include "files/SchemeTestSupport.h"
#include "support/RecordingQtUi.h"

#include <QAction>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace korvane::test {
namespace {

const QByteArray kOpened = "!<KVSF>\n@Ver:1;\r\n0x1:opened;0x2:0;0x3:InputType;\r\n";
const QByteArray kOther = "!<KVSF>\n@Ver:1;\r\n0x1:somebody else's;0x2:0;0x3:InputType;\r\n";

QString question(const QString& path) {
    return QStringLiteral("Файл \"%1\" изменен или заменен другой программой после того, как "
                          "Korvane открыл или сохранил его.\nЗаписать схему поверх него?")
        .arg(QDir::toNativeSeparators(path));
}

// The shell commands that put another document where the open one was.
struct Replacement {
    const char* name;
    QStringList command; // "%other" and "%path" stand for the files
};

std::vector<Replacement> replacements() {
    return {{"mv", {"mv", "%other", "%path"}},
            {"cp", {"cp", "%other", "%path"}},
            {"cp --remove-destination", {"cp", "--remove-destination", "%other", "%path"}}};
}

struct ReplacedFile : ::testing::Test {
    QTemporaryDir dir;
    QString path = dir.filePath("doc.kvs");
    QString other = dir.filePath("other.kvs");
    RecordingQtUi ui;
    Application app{ui};

    void SetUp() override {
#ifdef _WIN32
        GTEST_SKIP() << "the hold shares nothing there: no other program replaces the file";
#endif
        writeBytes(path, kOpened);
        openDocumentFile(app.editor, path);
        ASSERT_EQ(app.editor.session.file.name, path);
        app.editor.document.edit(0).name = QStringLiteral("edited");
    }

    void replace(const Replacement& r) {
        writeBytes(other, kOther);
        QStringList args = r.command;
        for (QString& a : args)
            a.replace("%other", other).replace("%path", path);
        const QString program = args.takeFirst();
        ASSERT_EQ(QProcess::execute(program, args), 0) << r.name;
    }

    void save() {
        app.mainWindow()->menuItem(QStringLiteral("N9"))->trigger();
    }
};

TEST_F(ReplacedFile, NoLeavesTheReplacingFileAsItIs) {
    for (const Replacement& r : replacements()) {
        replace(r);
        ui.fake.shown.clear();
        ui.fake.answers = {Answer::No};
        save();
        ASSERT_EQ(ui.fake.shown.size(), 1u) << r.name;
        EXPECT_EQ(ui.fake.shown[0].kind, FakeUi::Shown::Kind::Question);
        EXPECT_EQ(ui.fake.shown[0].icon, Icon::Warning);
        EXPECT_EQ(ui.fake.shown[0].buttons, Buttons::YesNo);
        EXPECT_EQ(ui.fake.shown[0].text, question(path));
        EXPECT_EQ(readBytes(path), kOther) << r.name;
        EXPECT_EQ(app.editor.session.file.name, path);
    }
}

TEST_F(ReplacedFile, YesWritesAndTheNextSaveDoesNotAsk) {
    replace(replacements()[0]);
    ui.fake.answers = {Answer::Yes};
    save();
    EXPECT_EQ(ui.fake.shown.size(), 1u);
    EXPECT_TRUE(readBytes(path).contains("edited"));

    // The hold was taken again on the file just written: nothing to ask about.
    ui.fake.shown.clear();
    save();
    EXPECT_TRUE(ui.fake.shown.empty());
}

// Written over in place (same file, new size and time), as an editor without a hold does.
TEST_F(ReplacedFile, ChangedInPlaceIsAskedAbout) {
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
        file.write("0x1:appended;0x2:1;0x3:InputType;\r\n");
    }
    const QByteArray changed = readBytes(path);
    ui.fake.answers = {Answer::No};
    save();
    ASSERT_EQ(ui.fake.shown.size(), 1u);
    EXPECT_EQ(readBytes(path), changed);
}

TEST_F(ReplacedFile, UnchangedAndMissingFilesAreSavedWithoutAQuestion) {
    save();
    EXPECT_TRUE(ui.fake.shown.empty());
    EXPECT_TRUE(readBytes(path).contains("edited"));

    ASSERT_TRUE(QFile::remove(path));
    save();
    EXPECT_TRUE(ui.fake.shown.empty());
    EXPECT_TRUE(readBytes(path).contains("edited"));
}

// The close question's Yes runs Save: No to the replaced file keeps the window and document.
TEST_F(ReplacedFile, NoAtCloseKeepsTheWindowOpen) {
    replace(replacements()[1]);
    ui.fake.answers = {Answer::Yes, Answer::No};
    EXPECT_FALSE(mayCloseDocument(app.editor));
    EXPECT_EQ(ui.fake.shown.size(), 2u);
    EXPECT_EQ(readBytes(path), kOther);
    EXPECT_EQ(app.editor.session.file.name, path);
}

} // namespace
} // namespace korvane::test
