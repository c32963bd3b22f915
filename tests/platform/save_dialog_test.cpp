/*
 * Tests the Qt save dialog and its filter conversion. The fixture's save helper opens a dialog on
 * a temporary folder, picks a filter entry the way the type box does, types a name and presses
 * Save. A WhenShown hook records and answers every message box that appears. The tests check which
 * overwrite question a bare name gets, that new names and typed extensions go through without a
 * question, and that a missing folder is refused.
 */
#include "platform/qt/FileDialogs.h"
#include "support/WhenShown.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace korvane;

namespace {
// Pairs of description and pattern separated by '|'. The save helper's filterIndex counts these
// pairs from 1, so 1 is *.kvb and 3 is all files.
const QString kSchemeFilter =
    QStringLiteral("Korvane Binary|*.kvb|Korvane Scheme|*.kvs|Все файлы|*.*");

struct SaveDialog : ::testing::Test {
    QTemporaryDir dir;
    QStringList questions; // the texts of the message boxes the dialog showed

    QString path(const QString& name) const { return dir.filePath(name); }
    void writeFile(const QString& name, const QByteArray& bytes) const {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray readFile(const QString& name) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // Types `typed` with the filter entry `filterIndex` chosen and presses Save; every message
    // box that comes up is recorded and answered with `answer`. Returns whether the dialog
    // accepted, and what it chose.
    std::pair<bool, FileChoice> save(const QString& typed, int filterIndex,
                                     QMessageBox::StandardButton answer) {
        SaveFileDialog dialog(nullptr, kSchemeFilter);
        dialog.setDirectory(dir.path());
        const QStringList names = toQtNameFilters(kSchemeFilter);
        // filterIndex is 1-based, matching what chosenFilterIndex is expected to report, so the
        // list index is one less.
        dialog.selectNameFilter(names.at(filterIndex - 1));
        emit dialog.filterSelected(names.at(filterIndex - 1)); // as the type box does
        dialog.selectFile(typed);

        // Installed before accept so that boxes raised while accepting are caught. Shows::Every
        // answers each box, not only the first, for as long as this object lives.
        const test::WhenShown<QMessageBox> answering(
            [&](QMessageBox& box) {
                questions << box.text();
                // A box without the requested button is recorded but gets no click.
                if (QAbstractButton* b = box.button(answer))
                    b->click();
            },
            test::Shows::Every);
        dialog.accept();
        // value(0) gives an empty path when nothing was selected.
        return {dialog.result() == QDialog::Accepted,
                FileChoice{dialog.selectedFiles().value(0), dialog.chosenFilterIndex()}};
    }
};
} // namespace

TEST(FileDialogs, AllFilesListsNamesWithoutADot) {
    const QStringList names = toQtNameFilters(kSchemeFilter);
    EXPECT_EQ(names,
              QStringList({"Korvane Binary (*.kvb)", "Korvane Scheme (*.kvs)", "Все файлы (*)"}));
    // Several patterns for one entry, separated by ';', become one space-separated list inside the
    // parentheses.
    EXPECT_EQ(toQtNameFilters("Korvane Files|*.kvb;*.kvs|Все файлы|*.*").first(),
              "Korvane Files (*.kvb *.kvs)");

    QTemporaryDir dir;
    for (const char* name : {"README", "t.kvb"})
        QFile(dir.filePath(name)).open(QIODevice::WriteOnly);
    // The dialog matches names against the patterns in the parentheses, as QDir does.
    const QStringList patterns = names.at(2).section('(', 1).chopped(1).split(' ');
    // Both files are expected, so the bare "*" from "*.*" must match README, which has no dot.
    EXPECT_EQ(QDir(dir.path()).entryList(patterns, QDir::Files), QStringList({"README", "t.kvb"}));
}

TEST_F(SaveDialog, BareNameOverAnExistingFileAsksAboutTheFullName) {
    writeFile("t.kvb", "binary");
    writeFile("t.kvs", "text");
    writeFile("t", "no extension");
    // With the bare name "t", each filter's extension decides which existing file the overwrite
    // question names; the all-files entry adds none.
    const struct {
        int filterIndex;
        const char* asked; // the file the question names
    } cases[] = {{1, "t.kvb"}, {2, "t.kvs"}, {3, "t"}};
    for (const auto& c : cases) {
        questions.clear();
        const auto [accepted, choice] = save("t", c.filterIndex, QMessageBox::No);
        EXPECT_FALSE(accepted) << c.asked;
        ASSERT_EQ(questions.size(), 1) << c.asked;
        // The question starts with the file name followed by a space or a no-break space.
        EXPECT_TRUE(questions.first().startsWith(QString::fromUtf8(c.asked) + ' ') ||
                    questions.first().startsWith(QString::fromUtf8(c.asked) + "\u00A0"))
            << questions.first().toStdString();
    }
    // Answering No to every question left all three files as written.
    EXPECT_EQ(readFile("t.kvb"), "binary");
    EXPECT_EQ(readFile("t.kvs"), "text");
    EXPECT_EQ(readFile("t"), "no extension");

    questions.clear();
    // Yes accepts, and the chosen path carries filter 2's extension.
    const auto [accepted, choice] = save("t", 2, QMessageBox::Yes);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(choice.path, path("t.kvs"));
    EXPECT_EQ(choice.filterIndex, 2);
}

TEST_F(SaveDialog, NewNameIsNotAskedAbout) {
    writeFile("t.kvb", "binary");
    const auto [accepted, choice] = save("fresh", 1, QMessageBox::No);
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(choice.path, path("fresh.kvb"));
    EXPECT_EQ(choice.filterIndex, 1);

    // An extension the user types is kept even when it differs from the chosen filter's.
    const auto [typedExtension, kept] = save("other.txt", 1, QMessageBox::No);
    EXPECT_TRUE(typedExtension);
    EXPECT_EQ(kept.path, path("other.txt"));
}

TEST_F(SaveDialog, FolderThatDoesNotExistIsRefused) {
    // Ok only dismisses the refusal message. The dialog must stay unaccepted and must not create
    // the folder.
    const auto [accepted, choice] = save(path("missing/t"), 1, QMessageBox::Ok);
    EXPECT_FALSE(accepted);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions.first().contains(QDir::toNativeSeparators(path("missing"))))
        << questions.first().toStdString();
    EXPECT_FALSE(QDir(path("missing")).exists());
}
