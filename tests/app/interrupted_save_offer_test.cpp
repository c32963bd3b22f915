// The editor's start finds the copies that in-place saves cut short have left, and offers
// to put back the ones whose file is damaged.
#include "app/Application.h"
#include "app/MainWindow.h"
#include "files/SchemeTestSupport.h"
#include "platform/os/RecoveryCopy.h"
#include "support/RecordingQtUi.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace korvane::test {
namespace {

const QByteArray kBefore = "!<KVSF>\n@Ver:1;\r\n0x1:before;0x2:0;0x3:InputType;\r\n";
const QByteArray kAfter = "!<KVSF>\n@Ver:1;\r\n0x1:after;0x2:0;0x3:InputType;\r\n";

struct InterruptedSave : ::testing::Test {
    QTemporaryDir dir;
    QString path = dir.filePath("doc.kvs");
    QString copyPath;

    // The file and its copy as a save killed after truncating the file leaves them.
    void interrupt(const QByteArray& fileAfterwards) {
        writeBytes(path, kBefore);
        QString reason;
        const auto copy = RecoveryCopy::make(path, kAfter, &reason);
        ASSERT_TRUE(copy) << reason.toStdString();
        copyPath = copy->copyPath();
        writeBytes(path, fileAfterwards);
    }

    // One start of the editor until its start-up work is done.
    static void startEditor(RecordingQtUi& ui, const QString& file = {}) {
        Application app{ui};
        app.start(file);
        for (int k = 0; k < 5; ++k)
            QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void TearDown() override { QDir(recoveryFolder()).removeRecursively(); }
};

TEST_F(InterruptedSave, DamagedFileIsOfferedItsCopyAndYesPutsItBackAndOpensIt) {
    interrupt(kAfter.left(20));
    RecordingQtUi ui;
    ui.fake.answers = {Answer::Yes};
    Application app{ui};
    app.start({});
    for (int k = 0; k < 5; ++k)
        QApplication::processEvents();

    ASSERT_EQ(ui.fake.shown.size(), 1u);
    const auto& question = ui.fake.shown[0];
    EXPECT_EQ(question.kind, FakeUi::Shown::Kind::Question);
    EXPECT_EQ(question.icon, Icon::Warning);
    EXPECT_EQ(question.buttons, Buttons::YesNo);
    EXPECT_EQ(question.text,
              QStringLiteral("Korvane не закончил сохранение файла \"%1\", и файл может быть "
                             "испорчен.\nКопия файла, каким он был до сохранения: \"%2\".\n"
                             "Восстановить файл из этой копии? Если нет, копия останется на "
                             "месте.")
                  .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(copyPath)));
    EXPECT_EQ(readDocumentFile(app.editor, path), kBefore);
    EXPECT_EQ(app.editor.session.file.name, path);
    EXPECT_EQ(app.editor.document.usedCount(), 1);
    EXPECT_FALSE(QFileInfo::exists(copyPath));
}

TEST_F(InterruptedSave, NoKeepsTheCopyAndIsNotAskedAgain) {
    interrupt(QByteArray());
    RecordingQtUi first;
    first.fake.answers = {Answer::No};
    startEditor(first);
    ASSERT_EQ(first.fake.shown.size(), 1u);
    EXPECT_EQ(readBytes(path), QByteArray());
    EXPECT_EQ(readBytes(copyPath), kBefore);

    RecordingQtUi second;
    startEditor(second);
    EXPECT_TRUE(second.fake.shown.empty());
    EXPECT_EQ(readBytes(copyPath), kBefore);
}

// The save was cut short before it touched the file, or after the new content was on the
// disk: the copy goes without a question.
TEST_F(InterruptedSave, WholeFileDropsTheCopySilently) {
    for (const QByteArray& whole : {kBefore, kAfter}) {
        interrupt(whole);
        RecordingQtUi ui;
        startEditor(ui);
        EXPECT_TRUE(ui.fake.shown.empty());
        EXPECT_EQ(readBytes(path), whole);
        EXPECT_FALSE(QFileInfo::exists(copyPath));
    }
}

// A save that is still running in another Korvane keeps its copy to itself.
TEST_F(InterruptedSave, CopyOfARunningSaveIsNotOffered) {
    writeBytes(path, kBefore);
    const auto running = RecoveryCopy::make(path, kAfter, nullptr);
    ASSERT_TRUE(running);
    writeBytes(path, "half");
    RecordingQtUi ui;
    startEditor(ui);
    EXPECT_TRUE(ui.fake.shown.empty());
    EXPECT_TRUE(QFileInfo::exists(running->copyPath()));
}

// A file named on the command line is opened after the question; the restored one is not.
TEST_F(InterruptedSave, FileNamedAtStartIsOpenedAfterTheQuestion) {
    interrupt("damaged");
    const QString other = dir.filePath("other.kvs");
    writeBytes(other, kAfter);
    RecordingQtUi ui;
    ui.fake.answers = {Answer::Yes};
    Application app{ui};
    app.start(other);
    for (int k = 0; k < 5; ++k)
        QApplication::processEvents();
    EXPECT_EQ(ui.fake.shown.size(), 1u);
    EXPECT_EQ(readBytes(path), kBefore);
    EXPECT_EQ(app.editor.session.file.name, other);
    EXPECT_EQ(app.editor.elements[0].name, "after");
}

} // namespace
} // namespace korvane::test
