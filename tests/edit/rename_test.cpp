/*
 * Tests renaming through confirmRename. It trims the typed text and refuses empty or taken names
 * with a warning in the rename window. Otherwise it sets the name and pushes a RenameRecord of the
 * old and new name, and undo and redo must restore names that hold record terminators. It also
 * tests the kind text of the properties window.
 */
#include "edit/EditSupport.h"
#include "edit/Rename.h"
#include "edit/UndoRedo.h"
#include "model/AddElements.h"
#include "model/Kinds.h"
#include "session/StandaloneEditor.h"
#include "support/FakeUi.h"
#include "support/LastRecord.h"

#include <gtest/gtest.h>

using namespace korvane;

namespace {
struct Renaming : ::testing::Test {
    test::FakeUi ui;
    StandaloneEditor s{ui};
    // The two inputs get the names InputPoint1 and InputPoint2 and push two add records, so the
    // history starts at position 2.
    int in1 = addElement(s, AddKind::Input);
    int in2 = addElement(s, AddKind::Input);

    // Asserts a refusal: false is returned, one warning appears in the rename window, and the
    // table and history stay unchanged.
    void expectRefused(const QString& typed, const QString& message) {
        const auto before = s.elements;
        const int pos = s.history.position();
        ui.shown.clear();
        EXPECT_FALSE(confirmRename(s, in1, typed)) << typed.toStdString();
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].kind, test::FakeUi::Shown::Kind::Message);
        EXPECT_EQ(ui.shown[0].owner, Window::Rename);
        EXPECT_EQ(ui.shown[0].icon, Icon::Warning);
        EXPECT_EQ(ui.shown[0].text, message);
        EXPECT_EQ(s.elements, before);
        EXPECT_EQ(s.history.position(), pos);
    }
};
} // namespace

TEST_F(Renaming, TrimsTheTextRecordsAndSetsTheName) {
    EXPECT_TRUE(confirmRename(s, in1, " \t Lamp  \r\n"));
    EXPECT_EQ(s.elements[in1].name, "Lamp");
    EXPECT_EQ(test::lastRecord(s.history), HistoryRecord(RenameRecord{in1, "InputPoint1", "Lamp"}));
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(Renaming, EmptyAndTakenNamesAreRefused) {
    expectRefused("", "Ошибка. Введите имя!");
    // The control character is trimmed like whitespace, so this text counts as empty.
    expectRefused(" \t\x01 ", "Ошибка. Введите имя!");
    expectRefused("InputPoint2", "Уже есть такое имя!");
    expectRefused("  InputPoint2 ", "Уже есть такое имя!");
    s.document.edit(in2).used = false; // deleted, its slot not reused yet
    expectRefused("InputPoint2", "Уже есть такое имя!");
}

TEST_F(Renaming, KeepingTheNameIsAcceptedAndRecorded) {
    EXPECT_TRUE(confirmRename(s, in1, "InputPoint1"));
    EXPECT_EQ(test::lastRecord(s.history),
              HistoryRecord(RenameRecord{in1, "InputPoint1", "InputPoint1"}));
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(Renaming, NamesWithRecordTerminatorsSurviveUndoAndRedo) {
    // Each name holds a character the record format escapes, so undo and redo must read it back
    // exactly.
    for (const QString name : {"A;B", "x>y", "a\\b", "\\;", "Lamp 1"}) {
        const QString old = s.elements[in1].name;
        ASSERT_TRUE(confirmRename(s, in1, name));
        undo(s);
        EXPECT_EQ(s.elements[in1].name, old);
        redo(s);
        EXPECT_EQ(s.elements[in1].name, name);
    }
}

TEST_F(Renaming, NoSlotMeansNothingToDo) {
    const auto before = s.elements;
    // With no slot the call reports success but changes nothing, leaving only the two add records.
    EXPECT_TRUE(confirmRename(s, -1, "Lamp"));
    EXPECT_EQ(s.elements, before);
    EXPECT_EQ(s.history.position(), 2);
}

TEST(PropertiesKindText, ShowsCountAndKindWithoutNegation) {
    struct Case {
        QString type;
        int inputCount;
        bool inverted;
        QString text;
    };
    // Shows count, hyphen and kind, never the negation. Count and hyphen drop when the count is 0,
    // and the input and output points show the kind alone. An unknown type gives just the count
    // and hyphen.
    const std::vector<Case> cases = {
        {AndType, 2, false, "2-И"},
        {OrType, 3, true, "3-ИЛИ"},
        {NotType, 1, false, "1-НЕ"},
        {XorType, 4, true, "4-ИСКЛ. ИЛИ"},
        {OutputType, 1, false, "Точка выхода"},
        {InputType, 0, false, "Точка входа"},
        {AndType, 0, false, "И"},
        {"Strange", 2, false, "2-"},
        {"Strange", 0, false, ""},
    };
    for (const Case& c : cases) {
        elProp e;
        e.type = c.type;
        e.inputCount = c.inputCount;
        e.inverted = c.inverted;
        EXPECT_EQ(propertiesKindText(e), c.text) << c.type.toStdString();
    }
}
