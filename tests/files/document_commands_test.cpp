/*
 * Runs the document commands (new, open, save, save as and close) of a StandaloneEditor against a
 * FakeUi. The FakeUi records every message and file dialog and hands back answers and file choices
 * pushed beforehand. Each test pushes the answers and choices a command will need before calling
 * it. It then checks the messages shown, the session's file name, format and caption, the bytes on
 * disk, and whether the file is still held, probed with lockable. The Documents fixture gives each
 * test a temporary folder, a default path in it, and helpers that place inputs and read back the
 * element count of a binary file.
 */
#include "FileSizeLimit.h"
#include "LockProbe.h"
#include "SchemeTestSupport.h"
#include "Unprivileged.h"
#include "files/DocumentCommands.h"
#include "session/StandaloneEditor.h"
#include "support/FakeUi.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>

using namespace korvane;
using namespace korvane::test;

namespace {

// Exact wording every command must show when the table holds elements that would be lost.
const QString kSaveQuestion = QStringLiteral("Хотите сначала сохранить этот проект?");
// Warning that Save as shows instead of its dialog when no element is in use.
const QString kNothingToSave =
    QStringLiteral("Нет элементов.\nПрежде чем сохранять схему, вы должны добавить элемент.");

// Caption expected while a file is current: the name, then the path in brackets with native
// separators; with no file the caption is the bare name.
QString title(const QString& path) {
    return QStringLiteral("Korvane [") + QDir::toNativeSeparators(path) + QLatin1Char(']');
}

struct Documents : ::testing::Test {
    QTemporaryDir dir;
    FakeUi ui;
    StandaloneEditor s{ui};
    // Members are built in declaration order, so dir exists before a path is taken from it and ui
    // exists before the editor bound to it.
    QString doc = dir.filePath("doc.kvb");

    // The element count of a binary document.
    int storedCount(const QString& path) {
        const QByteArray bytes = readDocumentFile(s, path);
        // An empty binary document is ten bytes long, so a shorter file has no count and gives -1;
        // otherwise the count is the little-endian 32-bit value starting at byte 6.
        return bytes.size() < 10 ? -1 : qFromLittleEndian<std::int32_t>(bytes.constData() + 6);
    }

    int addInput() {
        // Takes the first free slot and names and places the input after it, e.g. slot 2 becomes
        // Вход2 at (20, 0), so no two inputs share a name or position.
        const int slot = s.document.findFreeSlot();
        placeElement(s, slot, InputType,
                     {.name = QStringLiteral("Вход%1").arg(slot), .at = {10 * slot, 0}});
        // The slot is returned so a test can select the element it placed.
        return slot;
    }

    // A document with one element, saved as `doc` and current.
    void titledDocument() {
        addInput();
        // Filter entry 1 is the binary format, so the file starts as a binary document.
        ui.saveChoices.push_back(FileChoice{doc, 1});
        saveDocumentAs(s);
        ASSERT_EQ(s.session.file.name, doc);
        ASSERT_EQ(storedCount(doc), 1);
        // Messages shown while making the document are dropped, so tests count only what their own
        // commands show.
        ui.shown.clear();
    }
};

// --- the save question ---

struct QuestionCase {
    const char* name;
    std::function<bool(Editor&)> run; // returns whether the command went on
    // Pushed as the reply to the save question.
    Answer answer;
    bool emptiesTable = true; // closing leaves the table to the ending program
};

struct SaveQuestion : Documents, ::testing::WithParamInterface<QuestionCase> {};

TEST_P(SaveQuestion, YesSavesFirstNoGoesOnCancelChangesNothing) {
    titledDocument();
    addInput(); // unsaved work
    ui.answers.push_back(GetParam().answer);

    const bool wentOn = GetParam().run(s);

    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown[0].text, kSaveQuestion);
    EXPECT_EQ(ui.shown[0].icon, Icon::Warning);
    EXPECT_EQ(ui.shown[0].buttons, Buttons::YesNoCancel);
    EXPECT_EQ(ui.shown.size(), 1u);
    const Answer a = GetParam().answer;
    // Only Yes writes the second element to the file before the command goes on; No and Cancel
    // leave the single stored element.
    EXPECT_EQ(storedCount(doc), a == Answer::Yes ? 2 : 1);
    EXPECT_EQ(wentOn, a != Answer::Cancel);
    // Cancel must leave everything as it was, the hold on the file included.
    if (a == Answer::Cancel) {
        EXPECT_EQ(s.document.usedCount(), 2);
        EXPECT_EQ(s.session.file.name, doc);
        EXPECT_EQ(s.session.caption, title(doc));
        EXPECT_FALSE(lockable(doc)); // still held
    } else {
        // Closing keeps both elements in the table while New and Open empty it; all three forget
        // the file and release it.
        EXPECT_EQ(s.document.usedCount(), GetParam().emptiesTable ? 0 : 2);
        EXPECT_TRUE(s.session.file.name.isEmpty());
        EXPECT_EQ(s.session.caption, "Korvane");
        EXPECT_TRUE(lockable(doc));
    }
}

// New went on exactly when it emptied the table.
bool runNew(Editor& s) {
    newDocument(s);
    return s.document.usedCount() == 0;
}
bool runOpen(Editor& s) {
    // The cast holds because the fixture built the editor on its FakeUi.
    auto& ui = static_cast<FakeUi&>(s.prompts);
    const std::size_t dialogs = ui.openFilters.size();
    openDocument(s); // the dialog is cancelled
    // No open choice is pushed, so the command went on only if it reached the dialog, which
    // records its filters.
    return ui.openFilters.size() > dialogs;
}
bool runClose(Editor& s) {
    return mayCloseDocument(s);
}

// The last argument names each instance after its case, so a failure shows e.g. OpenCancel.
INSTANTIATE_TEST_SUITE_P(Commands, SaveQuestion,
                         ::testing::Values(QuestionCase{"NewYes", runNew, Answer::Yes},
                                           QuestionCase{"NewNo", runNew, Answer::No},
                                           QuestionCase{"NewCancel", runNew, Answer::Cancel},
                                           QuestionCase{"OpenYes", runOpen, Answer::Yes},
                                           QuestionCase{"OpenNo", runOpen, Answer::No},
                                           QuestionCase{"OpenCancel", runOpen, Answer::Cancel},
                                           QuestionCase{"CloseYes", runClose, Answer::Yes, false},
                                           QuestionCase{"CloseNo", runClose, Answer::No, false},
                                           QuestionCase{"CloseCancel", runClose, Answer::Cancel,
                                                        false}),
                         [](const auto& info) { return std::string(info.param.name); });

// With no element in use nothing can be lost, so none of the three asks; Open's dialog is
// cancelled because no choice is pushed.
TEST_F(Documents, EmptyTableAsksNothing) {
    EXPECT_TRUE(mayCloseDocument(s));
    newDocument(s);
    openDocument(s);
    EXPECT_TRUE(ui.shown.empty());
}

// Yes on an untitled document opens the Save as dialog; with no choice pushed, that dialog is
// cancelled, yet the command still goes on and empties the table.
TEST_F(Documents, YesOnAnUntitledDocumentOffersSaveAsAndGoesOnWhenThatIsCancelled) {
    addInput();
    ui.answers.push_back(Answer::Yes);
    newDocument(s);
    EXPECT_EQ(ui.saveFilters.size(), 1u);
    EXPECT_EQ(s.document.usedCount(), 0);
}

// The selection commands must not act on the freed slot of a selected element.
TEST_F(Documents, NewAndOpenDropTheSelection) {
    // Both commands take the editor alone, so one list can run them in turn.
    for (const auto command : {newDocument, openDocument}) {
        s.session.selectedIndex = addInput();
        s.EnableSelectionCommands(true);
        // No lets the command go on without saving.
        ui.answers.push_back(Answer::No);
        command(s);
        // Selection index -1 means nothing is selected, and the selection commands are disabled
        // again.
        EXPECT_EQ(s.session.selectedIndex, -1);
        EXPECT_FALSE(ui.selectionEnabled);
    }
}

TEST_F(Documents, NewEmptiesTheHistory) {
    addInput();
    // The pushed record moves the history off position 0; New must bring it back.
    s.history.push(AddRecord{0, {}});
    ui.answers.push_back(Answer::No);
    newDocument(s);
    EXPECT_EQ(s.history.position(), 0);
}

#ifndef _WIN32 // removes the folder of a held file
// A save that fails at the question must not throw the unsaved document away.
TEST_F(Documents, FailedSaveAtTheQuestionEndsTheCommand) {
    // The document lives in a subfolder that is removed after saving, so a later save cannot
    // recreate the file.
    QDir(dir.path()).mkdir("gone");
    doc = dir.filePath("gone/doc.kvb");
    titledDocument();
    QFile::remove(doc);
    QDir(dir.path()).rmdir("gone");
    // One Yes for the question of New and one for the question of close.
    ui.answers = {Answer::Yes, Answer::Yes};
    newDocument(s);
    EXPECT_FALSE(mayCloseDocument(s));
    // Four messages, a question and an error from New, then a question and an error from close;
    // each failed save ends its command before the document is dropped.
    ASSERT_EQ(ui.shown.size(), 4u);
    EXPECT_EQ(ui.shown[1].icon, Icon::Error);
    EXPECT_TRUE(ui.shown[1].text.contains("doc.kvb"));
    EXPECT_EQ(s.document.usedCount(), 1);
    EXPECT_EQ(s.session.file.name, doc);
}
#endif

// --- Save and Save as ---

TEST_F(Documents, DialogFiltersAndDefaultExtensions) {
    addInput();
    saveDocumentAs(s);
    // The table is not empty, so Open asks first; No lets it reach its dialog.
    ui.answers.push_back(Answer::No);
    openDocument(s);
    ASSERT_EQ(ui.saveFilters.size(), 1u);
    // Filters alternate description and pattern, separated by bars; the save entries are numbered
    // from 1 in this order.
    EXPECT_EQ(ui.saveFilters[0], "Korvane Binary|*.kvb|Korvane Scheme|*.kvs|Все файлы|*.*");
    EXPECT_EQ(ui.saveDefaultExts[0], "*.kvb");
    ASSERT_EQ(ui.openFilters.size(), 1u);
    EXPECT_EQ(ui.openFilters[0],
              "Korvane Files|*.kvb;*.kvs|Korvane Binary|*.kvb|Korvane Scheme|*.kvs|Все файлы|*.*");
    EXPECT_EQ(ui.openDefaultExts[0], "*.kvb;*.kvs");
}

TEST_F(Documents, SaveAsRefusesAnEmptyTable) {
    saveDocumentAs(s);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, kNothingToSave);
    EXPECT_EQ(ui.shown[0].icon, Icon::Warning);
    // The refusal comes before any dialog opens.
    EXPECT_TRUE(ui.saveFilters.empty());
}

TEST_F(Documents, SaveWritesAnEmptyDocumentOverTheCurrentFile) {
    titledDocument();
    // Marking the only element unused empties the table.
    s.document.edit(0).used = false;
    saveDocument(s);
    // Save, unlike Save as, writes an empty table without a warning, giving a ten-byte file.
    EXPECT_EQ(readDocumentFile(s, doc).size(), 10);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(Documents, SaveWithoutAFileIsSaveAs) {
    addInput();
    // Without a current file, Save goes through the Save as dialog.
    saveDocument(s);
    EXPECT_EQ(ui.saveFilters.size(), 1u);
}

struct FilterCase {
    // 1 binary, 2 text, 3 all files.
    int filterIndex;
    // Name typed in the dialog, inside the temporary folder.
    const char* typed;
    // Name the file must end up written under.
    const char* written;
    // Whether the text format is expected.
    bool text;
};

TEST_F(Documents, SaveAsFilterChoosesFormatAndExtension) {
    // The binary and text entries add their extension only to a name without one; the all-files
    // entry adds nothing and writes binary, so c.txt stays c.txt in binary format.
    const FilterCase table[] = {
        {1, "a", "a.kvb", false},      {1, "a1.txt", "a1.txt", false}, {2, "b", "b.kvs", true},
        {2, "b1.dat", "b1.dat", true}, {3, "c.txt", "c.txt", false},   {3, "c1", "c1", false},
    };
    addInput();
    for (const FilterCase& c : table) {
        SCOPED_TRACE(c.typed);
        ui.saveChoices.push_back(FileChoice{dir.filePath(c.typed), c.filterIndex});
        saveDocumentAs(s);
        const QString written = dir.filePath(c.written);
        EXPECT_EQ(s.session.file.name, written);
        // Format 1 is binary and 2 is text, told apart on disk by their first bytes.
        EXPECT_EQ(s.session.file.format, c.text ? 2 : 1);
        EXPECT_TRUE(readDocumentFile(s, written).startsWith(c.text ? "!<KVSF>\n" : "KV"));
        // Where an extension was added, nothing is written under the typed name.
        EXPECT_EQ(QFile::exists(dir.filePath(c.typed)), QString(c.typed) == c.written);
    }
}

TEST_F(Documents, TitleAfterSaveAsShowsTheNewPathAndReleasesThePreviousFile) {
    titledDocument();
    EXPECT_EQ(s.session.caption, title(doc));
    EXPECT_EQ(ui.caption, title(doc));
    const QString other = dir.filePath("other.kvs");
    // Entry 2 saves other.kvs as text.
    ui.saveChoices.push_back(FileChoice{other, 2});
    saveDocumentAs(s);
    EXPECT_EQ(s.session.caption, title(other));
    EXPECT_EQ(s.session.file.name, other);
    // The previous file is released and the new one is held.
    EXPECT_TRUE(lockable(doc));
    EXPECT_FALSE(lockable(other));
}

TEST_F(Documents, FileOpenedAsTextIsSavedAsTextWhateverItsExtension) {
    const QString path = dir.filePath("text.kvb");
    // The content is text although the name ends in .kvb, and the binary filter entry is chosen.
    writeBytes(path, "!<KVSF>\n@Ver:1;\r\n0x1:a;0x2:0;0x3:InputType;\r\n");
    ui.openChoices.push_back(FileChoice{path, 1});
    openDocument(s);
    ASSERT_EQ(s.session.file.name, path);
    // The format comes from the content, not from the extension or the filter.
    EXPECT_EQ(s.session.file.format, 2);
    saveDocument(s);
    EXPECT_TRUE(readDocumentFile(s, path).startsWith("!<KVSF>\n@Ver:1;\r\n0x1:a;0x2:0;"));
}

// A save as that cannot write keeps the previous file current, held and in the title.
TEST_F(Documents, FailedSaveAsKeepsThePreviousDocument) {
    titledDocument();
    const QString other = dir.filePath("other.kvs");
    // Another holder makes the write to other fail.
    writeBytes(other, "someone else's");
    auto foreignHold = LockedFile::open(other, LockedFile::Mode::Hold, nullptr);
    ui.saveChoices.push_back(FileChoice{other, 2});
    saveDocumentAs(s);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].icon, Icon::Error);
    EXPECT_TRUE(ui.shown[0].text.contains(QDir::toNativeSeparators(other)));
    EXPECT_EQ(s.session.file.name, doc);
    EXPECT_EQ(s.session.file.format, 1);
    EXPECT_EQ(s.session.caption, title(doc));
    EXPECT_FALSE(lockable(doc));
    // Once the foreign hold is gone the file can be checked: the failed save as never touched it.
    foreignHold.reset();
    EXPECT_EQ(readDocumentFile(s, other), "someone else's");
}

#ifdef __linux__
// A write that fails half way (a full disk) leaves the old file and the title as they were.
TEST_F(Documents, FailedWriteKeepsTheOldFileAndTitle) {
    titledDocument();
    const QByteArray before = readDocumentFile(s, doc);
    for (int k = 0; k < 100; ++k)
        addInput();
    {
        // The limit lasts only for this scope, and a hundred more inputs make the file outgrow it
        // part way through the save.
        FileSizeLimit limit(before.size() + 100);
        saveDocument(s);
    }
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].icon, Icon::Error);
    EXPECT_TRUE(ui.shown[0].text.contains(QDir::toNativeSeparators(doc)));
    EXPECT_EQ(readDocumentFile(s, doc), before);
    EXPECT_EQ(s.session.caption, title(doc));
    EXPECT_FALSE(lockable(doc));
    // No temporary file is left beside the document.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"doc.kvb"});
}
#endif

// --- Open and the hold ---

TEST_F(Documents, OpenHoldsTheFileUntilNew) {
    titledDocument();
    // The table is not empty, so New asks; No lets it go on.
    ui.answers.push_back(Answer::No);
    newDocument(s);
    ui.openChoices.push_back(FileChoice{doc, 1});
    // Reopening reads the one stored element back and holds the file again.
    openDocument(s);
    EXPECT_EQ(s.session.file.name, doc);
    EXPECT_EQ(s.session.caption, title(doc));
    EXPECT_EQ(s.document.usedCount(), 1);
    EXPECT_FALSE(lockable(doc));
#ifndef _WIN32
    // The hold is seen by another process as well.
    EXPECT_FALSE(lockableFromAnotherProcess(doc));
#endif
    ui.answers.push_back(Answer::No);
    newDocument(s);
    // New releases the file.
    EXPECT_TRUE(lockable(doc));
#ifndef _WIN32
    EXPECT_TRUE(lockableFromAnotherProcess(doc));
#endif
}

TEST_F(Documents, CancelledOpenLeavesAnEmptyUntitledDocumentAndTheHistory) {
    titledDocument();
    // The pushed record puts the history at position 1.
    s.history.push(AddRecord{0, {}});
    ui.answers.push_back(Answer::No);
    // No open choice is pushed, so the dialog is cancelled after the question.
    openDocument(s);
    EXPECT_EQ(s.document.usedCount(), 0);
    EXPECT_TRUE(s.session.file.name.isEmpty());
    // Format 0 goes with having no file.
    EXPECT_EQ(s.session.file.format, 0);
    EXPECT_EQ(s.session.caption, "Korvane");
    // The cancelled open still empties the table but keeps the history.
    EXPECT_EQ(s.history.position(), 1);
    EXPECT_TRUE(lockable(doc));
}

TEST_F(Documents, FailedOpenLeavesTheDocumentUntitledAndReleasesEverything) {
    titledDocument();
    const QString damaged = dir.filePath("damaged.kvb");
    // Ten bytes long, like an empty binary document, yet its content is refused as damaged.
    writeBytes(damaged, QByteArray("KV\x02\0\0\0\x05\0\0\0", 10));
    ui.answers.push_back(Answer::No);
    ui.openChoices.push_back(FileChoice{damaged, 1});
    openDocument(s);
    // The question comes first because the table is not empty, then the damage message.
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[1].text, "Ошибка! Поврежденный файл.");
    EXPECT_TRUE(s.session.file.name.isEmpty());
    EXPECT_EQ(s.session.caption, "Korvane");
    EXPECT_TRUE(lockable(doc));
    // Neither the old document nor the refused file stays held.
    EXPECT_TRUE(lockable(damaged));
}

TEST_F(Documents, FileHeldByAnotherKorvaneDoesNotOpen) {
    writeBytes(doc, QByteArray("KV\x02\0\0\0\0\0\0\0", 10));
    // A hold taken here stands for another editor holding the file.
    auto foreignHold = LockedFile::open(doc, LockedFile::Mode::Hold, nullptr);
    ui.openChoices.push_back(FileChoice{doc, 1});
    openDocument(s);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].icon, Icon::Error);
    EXPECT_TRUE(ui.shown[0].text.contains(QDir::toNativeSeparators(doc)));
    EXPECT_TRUE(s.session.file.name.isEmpty());
}

TEST_F(Documents, ForeignTextFileOpensOnlyWhenTheUserSaysSo) {
    const QString notes = dir.filePath("notes.txt");
    const QByteArray text = readBytes(testData("notes.txt"));
    writeBytes(notes, text);
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        ui.shown.clear();
        ui.answers = {answer};
        // Entry 4 is the all-files entry of the open filter.
        ui.openChoices.push_back(FileChoice{notes, 4});
        openDocument(s);
        ASSERT_EQ(ui.shown.size(), 1u);
        // The missing version brings a question, and only Yes makes the file current; neither
        // answer puts any element in the table.
        EXPECT_EQ(ui.shown[0].kind, FakeUi::Shown::Kind::Question);
        EXPECT_TRUE(ui.shown[0].text.startsWith("Нет информации о версии файла."));
        EXPECT_EQ(s.session.file.name, answer == Answer::Yes ? notes : QString());
        EXPECT_EQ(s.document.usedCount(), 0);
    }
    // Opening never rewrote the foreign file.
    EXPECT_EQ(readDocumentFile(s, notes), text);
}

#ifdef __linux__
} // namespace
#include <sys/stat.h>
namespace {

// A document the user may only read (an installed example, a teacher's folder) opens; Save
// fails with the ordinary message and leaves it alone, Save as writes elsewhere.
TEST(ReadOnlyDocument, OpensAndSaveFailsLeavingItUntouched) {
    // Runs without privilege, so the 0444 mode really refuses writing.
    runAsOrdinaryUser([] {
        QTemporaryDir dir;
        FakeUi ui;
        StandaloneEditor s{ui};
        const QString doc = dir.filePath("example.kvs");
        const QByteArray bytes = readBytes(testData("half_adder.kvs"));
        writeBytes(doc, bytes);
        ASSERT_EQ(chmod(QFile::encodeName(doc).constData(), 0444), 0);

        ui.openChoices.push_back(FileChoice{doc, 1});
        openDocument(s);
        EXPECT_TRUE(ui.shown.empty()) << ui.lastText().toStdString();
        EXPECT_EQ(s.session.file.name, doc);
        EXPECT_EQ(s.session.caption, title(doc));
        // The example holds six elements.
        EXPECT_EQ(s.document.usedCount(), 6);
        EXPECT_TRUE(lockable(doc, LockedFile::Mode::Read)); // others may read it meanwhile
        EXPECT_FALSE(lockable(doc, LockedFile::Mode::ReadWrite));

        // Moving an element gives Save something to write.
        s.document.edit(0).x += 10;
        saveDocument(s);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].icon, Icon::Error);
        EXPECT_TRUE(ui.shown[0].text.contains(QDir::toNativeSeparators(doc)))
            << ui.shown[0].text.toStdString();
        // The error carries the system's permission-denied text.
        EXPECT_TRUE(ui.shown[0].text.contains(qt_error_string(EACCES)))
            << ui.shown[0].text.toStdString();
        EXPECT_EQ(readDocumentFile(s, doc), bytes);
        EXPECT_EQ(s.session.file.name, doc);
        EXPECT_TRUE(s.session.file.hold); // held again
        // The failed save left no temporary file.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"example.kvs"});

        const QString copy = dir.filePath("copy.kvs");
        ui.saveChoices.push_back(FileChoice{copy, 2});
        // Save as to a new name succeeds and makes the copy current, leaving the read-only file
        // untouched.
        saveDocumentAs(s);
        EXPECT_EQ(s.session.file.name, copy);
        EXPECT_EQ(readDocumentFile(s, doc), bytes);
        // The copy is now held, so even a reader is refused.
        EXPECT_FALSE(lockable(copy, LockedFile::Mode::Read));
    });
}
#endif

TEST_F(Documents, CloseReleasesTheFile) {
    titledDocument();
    // Close answered No releases the held file.
    ui.answers.push_back(Answer::No);
    EXPECT_TRUE(mayCloseDocument(s));
    EXPECT_TRUE(lockable(doc));
}

TEST_F(Documents, SetDocumentFileOfAMissingFileNamesItWithoutHolding) {
    const QString missing = dir.filePath("later.kvb");
    // For a path that does not exist yet, the caption names it, but nothing is held and nothing is
    // shown.
    SetDocumentFile(s, missing);
    EXPECT_EQ(s.session.caption, title(missing));
    EXPECT_FALSE(s.session.file.hold);
    EXPECT_TRUE(ui.shown.empty());
}

} // namespace
