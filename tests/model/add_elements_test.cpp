/*
 * Exercises the add commands of StandaloneEditor. addElement, repeatLastAdded and addFromWizard
 * each fill the first free slot of the document and name the element by its kind prefix plus the
 * lowest free number. Each also keeps a copy as session.lastAdded and pushes an AddRecord to
 * history. The FakeUi counts editor refreshes and collects shown messages, which lets the tests
 * tell the three paths apart and see refusals.
 */
#include "model/AddElements.h"
#include "model/Kinds.h"
#include "session/StandaloneEditor.h"
#include "support/EverySlot.h"
#include "support/FakeUi.h"
#include "support/LastRecord.h"

#include <gtest/gtest.h>

using namespace korvane;

namespace {
// Each test gets a fresh fake UI and an empty editor bound to it.
struct Adding : ::testing::Test {
    test::FakeUi ui;
    StandaloneEditor s{ui};
};
} // namespace

TEST_F(Adding, EachCommandFillsTheSlotAsItsKindRequires) {
    struct Case {
        AddKind kind;
        QString type, name;
        int inputCount;
        bool hasOutput;
        int width, height;
    };
    const std::vector<Case> cases = {
        {AddKind::Input, InputType, "InputPoint1", 0, true, 25, 25},
        {AddKind::Output, OutputType, "OutputPoint1", 1, false, 25, 25},
        {AddKind::And2, AndType, "AndElement1", 2, true, 25, 40},
        {AddKind::Or2, OrType, "OrElement1", 2, true, 25, 40},
        {AddKind::Not, NotType, "NotElement1", 1, true, 25, 40},
    };
    int slot = 0;
    for (const Case& c : cases) {
        // Flags set before the add must be cleared by it, so the add resets the whole slot.
        s.document.edit(slot).inverted = true; // left by an earlier occupant
        s.document.edit(slot).active = true;
        ASSERT_EQ(addElement(s, c.kind), slot);
        const elProp& e = s.document.edit(slot);
        EXPECT_TRUE(e.used);
        EXPECT_EQ(e.type, c.type);
        EXPECT_EQ(e.name, c.name);
        EXPECT_EQ(e.id.size(), 20);
        EXPECT_EQ(e.inputCount, c.inputCount);
        EXPECT_EQ(e.hasOutput, c.hasOutput);
        EXPECT_EQ(e.width, c.width);
        EXPECT_EQ(e.height, c.height);
        // With the pointer outside the window, the element's bottom-right corner lands at 347,263;
        // a 25x40 gate therefore sits at 322,223.
        EXPECT_EQ(e.x, 347 - c.width); // pointer outside the window
        EXPECT_EQ(e.y, 263 - c.height);
        EXPECT_FALSE(e.active);
        EXPECT_FALSE(e.inverted);
        EXPECT_FALSE(e.value);
        // lastAdded must equal the whole element, including its fresh 20-character id.
        EXPECT_EQ(s.session.lastAdded, e);
        EXPECT_EQ(s.history.at(slot), HistoryRecord(AddRecord{slot, {}}));
        ++slot;
    }
    // Each of the five direct adds refreshes the editor once, and none shows a message.
    EXPECT_EQ(ui.refreshCount, 5);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(Adding, NamesFillGapsAndSlotsAreReused) {
    for (int i = 0; i < 3; ++i)
        addElement(s, AddKind::Input);
    EXPECT_EQ(s.elements[2].name, "InputPoint3");
    // Marking a slot unused simulates a deletion; the next add takes the lowest free slot and
    // reuses the lowest free number.
    s.document.edit(1).used = false; // InputPoint2 deleted
    EXPECT_EQ(addElement(s, AddKind::Input), 1);
    EXPECT_EQ(s.elements[1].name, "InputPoint2");
    EXPECT_EQ(s.document.usedCount(), 3);
}

TEST_F(Adding, FullTableRefusesEveryAddCommand) {
    addElement(s, AddKind::And2);
    // Every slot is filled after one real add, so repeatLastAdded has something to copy yet finds
    // no room.
    for (elProp& e : test::everySlot(s.document))
        e.used = true;
    const int pos = s.history.position();
    for (AddKind k : {AddKind::Input, AddKind::Output, AddKind::And2, AddKind::Or2, AddKind::Not})
        EXPECT_EQ(addElement(s, k), -1);
    EXPECT_EQ(repeatLastAdded(s), -1);
    // Five add commands plus the repeat give six plain messages, and the history position does not
    // move.
    ASSERT_EQ(ui.shown.size(), 6u);
    for (const auto& m : ui.shown) {
        EXPECT_EQ(m.kind, test::FakeUi::Shown::Kind::Plain);
        EXPECT_EQ(m.text, "Нет больше места");
    }
    EXPECT_EQ(s.history.position(), pos);
}

TEST_F(Adding, RepeatLastAddedNumbersFromTheLastAddedName) {
    EXPECT_EQ(repeatLastAdded(s), -1); // nothing added yet
    EXPECT_TRUE(ui.shown.empty());

    addElement(s, AddKind::And2);
    const QString firstId = s.elements[0].id;
    // A copy takes the lowest free number for the last added name's prefix and gets its own id.
    EXPECT_EQ(repeatLastAdded(s), 1);
    EXPECT_EQ(s.elements[1].name, "AndElement2");
    EXPECT_NE(s.elements[1].id, firstId);
    EXPECT_EQ(repeatLastAdded(s), 2);
    EXPECT_EQ(s.elements[2].name, "AndElement3");
    // lastAdded is not replaced by the copies it produced.
    EXPECT_EQ(s.session.lastAdded.name, "AndElement1");
    EXPECT_EQ(ui.refreshCount, 1); // the repeat does not refresh the editor

    s.document.edit(0).used = false; // AndElement1 deleted
    EXPECT_EQ(repeatLastAdded(s), 0);
    EXPECT_EQ(s.elements[0].name, "AndElement1");

    // After "Новый" the copy survives and is numbered against the empty table.
    for (elProp& e : test::everySlot(s.document))
        e.used = false;
    EXPECT_EQ(repeatLastAdded(s), 0);
    EXPECT_EQ(s.elements[0].name, "AndElement1");
    EXPECT_EQ(test::lastRecord(s.history), HistoryRecord(AddRecord{0, {}}));
}

TEST_F(Adding, WizardElementIsNumberedPlacedAndRemembered) {
    // The wizard hands over only the prefix as the name; addFromWizard numbers the element, sizes
    // it by kind and does not refresh the editor.
    ui.wizard = [this] {
        elProp w;
        w.type = AndType;
        w.name = AndPrefix;
        w.inputCount = 5;
        w.hasOutput = true;
        w.inverted = true;
        return w;
    };
    ASSERT_EQ(addFromWizard(s), 0);
    const elProp& e = s.document.edit(0);
    EXPECT_EQ(e.name, "AndElement1");
    EXPECT_EQ(e.inputCount, 5);
    EXPECT_TRUE(e.inverted);
    EXPECT_EQ(e.height, 40);
    EXPECT_EQ(s.session.lastAdded, e);
    EXPECT_EQ(ui.refreshCount, 0);
    EXPECT_EQ(repeatLastAdded(s), 1);
    EXPECT_EQ(s.elements[1].inputCount, 5);
    EXPECT_TRUE(s.elements[1].inverted);

    ui.wizard = nullptr; // cancelled
    const elProp before = s.session.lastAdded;
    // Cancelling returns -1 and leaves lastAdded as it was, so a later repeat still copies the
    // previous element.
    EXPECT_EQ(addFromWizard(s), -1);
    EXPECT_EQ(s.session.lastAdded, before);
}
