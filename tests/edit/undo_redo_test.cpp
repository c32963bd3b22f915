/*
 * Checks undo and redo in a StandaloneEditor driven by a FakeUi, through the history that records
 * adds, moves, renames, wiring changes and deletes. Each test changes the document through the
 * editor's commands, then steps back and forth with undo and redo and compares element slots,
 * wiring lists, the history position and the fake UI's state. The fixture's move helper pushes a
 * MoveRecord itself, so moves can be undone without a drag command. Some tests change slots
 * directly, with no record, to show how undo copes with a document that no longer matches its
 * history.
 */
#include "edit/Clipboard.h"
#include "edit/Connections.h"
#include "edit/EditSupport.h"
#include "edit/Rename.h"
#include "edit/UndoRedo.h"
#include "model/AddElements.h"
#include "model/Kinds.h"
#include "session/StandaloneEditor.h"
#include "support/FakeUi.h"

#include <gtest/gtest.h>

using namespace korvane;
using test::entries;
using test::kLowestFreeSlot;
using test::placeElement;
using test::wiringConsistent;

namespace {
struct UndoRedo : ::testing::Test {
    test::FakeUi ui;
    StandaloneEditor s{ui};

    const QString& id(int slot) const { return s.elements[slot].id; }
    QStringList inputsOf(int slot) const { return entries(s.elements[slot].inputs); }
    QStringList outputsOf(int slot) const { return entries(s.elements[slot].outputs); }
    // Captures the old position from the slot before overwriting it, so the record holds the real
    // from and to points; assigning first would record a move to the same place.
    void move(int slot, int x, int y) {
        elProp& e = s.document.edit(slot);
        s.history.push(MoveRecord{slot, QPoint(e.x, e.y), QPoint(x, y)});
        e.x = x;
        e.y = y;
    }
};
} // namespace

// An undone add only clears `used`, and redo puts back the identical element, moving the history
// position from 1 to 0 and back.
TEST_F(UndoRedo, UndoAndRedoOfAnAdd) {
    const int a = addElement(s, AddKind::Input);
    const elProp added = s.elements[a];
    undo(s);
    EXPECT_FALSE(s.elements[a].used);
    EXPECT_EQ(s.elements[a].id, added.id); // the data stays in the slot
    EXPECT_EQ(s.history.position(), 0);
    redo(s);
    EXPECT_EQ(s.elements[a], added);
    EXPECT_EQ(s.history.position(), 1);
}

// One add and one move make two records, so the third undo and the third redo find nothing and
// leave both the position and the elements unchanged.
TEST_F(UndoRedo, UndoTwiceRedoTwiceComesBack) {
    addElement(s, AddKind::And2);
    move(0, 110, 60);
    const auto after = s.elements;
    undo(s);
    undo(s);
    EXPECT_EQ(s.document.usedCount(), 0);
    undo(s); // nothing left to undo
    EXPECT_EQ(s.history.position(), 0);
    redo(s);
    redo(s);
    EXPECT_EQ(s.elements, after);
    EXPECT_EQ(s.history.position(), 2);
    redo(s); // nothing left to redo
    EXPECT_EQ(s.history.position(), 2);
    EXPECT_EQ(s.elements, after);
}

// After two adds and one undo, a new add replaces the undone record: the history holds 2 records
// at position 2, so redo has nothing to replay.
TEST_F(UndoRedo, ANewEditDiscardsWhatCouldBeRedone) {
    addElement(s, AddKind::Input);
    addElement(s, AddKind::Input);
    undo(s);
    addElement(s, AddKind::Output);
    EXPECT_EQ(s.history.position(), 2);
    EXPECT_EQ(s.history.size(), 2);
    const auto before = s.elements;
    redo(s);
    EXPECT_EQ(s.elements, before);
    EXPECT_EQ(s.history.position(), 2);
}

// The rename and the move are separate records and are reversed newest first, so the first undo
// restores the position and the second restores the old name.
TEST_F(UndoRedo, RenameAndMove) {
    const int a = addElement(s, AddKind::Input);
    s.document.edit(a).x = 10;
    s.document.edit(a).y = 20;
    ASSERT_TRUE(confirmRename(s, a, "B"));
    move(a, 110, 60);
    undo(s);
    EXPECT_EQ(s.elements[a].x, 10);
    EXPECT_EQ(s.elements[a].y, 20);
    undo(s);
    EXPECT_EQ(s.elements[a].name, "InputPoint1");
    redo(s);
    EXPECT_EQ(s.elements[a].name, "B");
    redo(s);
    EXPECT_EQ(s.elements[a].x, 110);
    EXPECT_EQ(s.elements[a].y, 60);
}

// Each case runs `command(s, a, b)`; the input commands wire b's output into a, and the output
// commands wire a into b, hence the driver and load columns. The disconnect cases first connect
// through `prepare`, so there is a wire to remove and to restore.
TEST_F(UndoRedo, EachWiringRecordIsReversedAndReplayed) {
    const int a = addElement(s, AddKind::And2), b = addElement(s, AddKind::And2);
    using Command = void (*)(Editor&, int, int);
    struct Case {
        Command prepare, command;
        bool wiredAfter;
        int driver, load;
    };
    const std::vector<Case> cases = {
        {nullptr, ConnectInput, true, b, a},
        {nullptr, ConnectOutput, true, a, b},
        {ConnectInput, DisconnectInput, false, b, a},
        {ConnectOutput, DisconnectOutput, false, a, b},
    };
    for (const Case& c : cases) {
        if (c.prepare)
            c.prepare(s, a, b);
        // Taken after `prepare`, so undo is expected to return to the prepared state rather than
        // to an unwired one.
        const bool wiredBefore = inputsOf(c.load).contains(id(c.driver));
        c.command(s, a, b);
        // Both ends are checked, and the whole table must stay consistent, because a record that
        // restored only one side would pass the first check alone.
        const auto check = [&](bool wired) {
            EXPECT_EQ(inputsOf(c.load).contains(id(c.driver)), wired);
            EXPECT_EQ(outputsOf(c.driver).contains(id(c.load)), wired);
            EXPECT_TRUE(wiringConsistent(s, true));
        };
        check(c.wiredAfter);
        undo(s);
        check(wiredBefore);
        redo(s);
        check(c.wiredAfter);
        // Clears whatever wiring the case left, so the next case starts from two unwired gates.
        DisconnectInput(s, a, b);
        DisconnectOutput(s, a, b);
    }
}

// Two adds and one connect make three records. Undoing the connect after b silently vanished uses
// up the record, dropping the position to 2, but changes no element.
TEST_F(UndoRedo, WiringRecordsOfVanishedElementsDoNothing) {
    const int a = addElement(s, AddKind::And2), b = addElement(s, AddKind::And2);
    ConnectInput(s, a, b);
    s.document.edit(b).used = false; // gone without a record
    const auto before = s.elements;
    undo(s);
    EXPECT_EQ(s.elements, before);
    EXPECT_EQ(s.history.position(), 2);
}

TEST_F(UndoRedo, UndoOfADeleteRestoresTheElementWithItsWiresInOrder) {
    // Places the elements by hand so the gate can be inverted and named, which the add command
    // does not do.
    const int a = placeElement(s, kLowestFreeSlot, InputType, {.name = "A"});
    const int b = placeElement(s, kLowestFreeSlot, InputType, {.name = "B"});
    const int g = placeElement(s, kLowestFreeSlot, AndType, {.name = "G", .inverted = true});
    const int o = placeElement(s, kLowestFreeSlot, OutputType, {.name = "O"});
    ConnectInput(s, g, b); // b on input 1, a on input 2
    ConnectInput(s, g, a);
    ConnectOutput(s, g, o);
    s.document.edit(g).x = 120;
    s.document.edit(g).y = 80;
    s.document.edit(g).value = true;
    const elProp before = s.elements[g];

    // Deleting g also removes its wires from a, b and o; undo has to put them back in their old
    // order.
    CopyRemoveElement(s, g, false, true);
    s.document.edit(g).name = "scribbled"; // a free slot's data is not relied upon
    s.session.scale = 2;                   // the size follows the scale in force
    s.session.gateWidth = 50;
    s.session.gateHeight = 80;
    undo(s);
    ASSERT_TRUE(s.elements[g].used);
    // The restored gate keeps everything from before the delete except `value`, which comes back
    // false, and its size, which is taken from the session at the time of the undo: 50 by 80 here.
    elProp expected = before;
    expected.value = false;
    expected.width = 50;
    expected.height = 80;
    EXPECT_EQ(s.elements[g], expected);
    EXPECT_EQ(outputsOf(a), QStringList{id(g)});
    EXPECT_EQ(outputsOf(b), QStringList{id(g)});
    EXPECT_EQ(inputsOf(o), QStringList{id(g)});
    EXPECT_TRUE(wiringConsistent(s, true));

    // Redoing the delete removes g again and leaves no neighbour referring to its id.
    redo(s);
    EXPECT_FALSE(s.elements[g].used);
    for (int p : {a, b, o}) {
        EXPECT_FALSE(inputsOf(p).contains(before.id));
        EXPECT_FALSE(outputsOf(p).contains(before.id));
    }
    EXPECT_TRUE(wiringConsistent(s, true));
}

TEST_F(UndoRedo, CutThenUndoBringsTheElementBackWithItsWires) {
    const int a = addElement(s, AddKind::Input);
    const int n = addElement(s, AddKind::Not);
    ConnectOutput(s, a, n);
    const auto wired = s.elements;
    CopyRemoveElement(s, a, true, true);
    undo(s);
    EXPECT_EQ(s.elements, wired);
}

// Each record remembers its slot. With slots 0 and 1 both free, b's undone delete still refills
// slot 1, not the lower slot 0.
TEST_F(UndoRedo, UndoneDeletesReturnToTheirOwnSlots) {
    const int a = addElement(s, AddKind::Input);
    const int b = addElement(s, AddKind::Input);
    const elProp ea = s.elements[a], eb = s.elements[b];
    CopyRemoveElement(s, a, false, true);
    CopyRemoveElement(s, b, false, true);
    undo(s); // b comes back in its own slot, not in the lower free one
    EXPECT_TRUE(s.elements[b].used);
    EXPECT_FALSE(s.elements[a].used);
    undo(s);
    EXPECT_EQ(s.elements[a], ea);
    EXPECT_EQ(s.elements[b], eb);
    undo(s); // undoing "add" of b removes b, not a
    EXPECT_TRUE(s.elements[a].used);
    EXPECT_FALSE(s.elements[b].used);
    EXPECT_EQ(s.elements[a].id, ea.id);
}

// a sits in slot 0 and the second input in slot 1. The squatter takes slot 0, so restoring a falls
// back to the lowest free slot, 2, and the squatter keeps slot 0.
TEST_F(UndoRedo, ADeleteWhoseSlotIsTakenFallsBackToTheLowestFreeSlot) {
    const int a = addElement(s, AddKind::Input);
    addElement(s, AddKind::Input);
    const QString idA = id(a);
    CopyRemoveElement(s, a, false, true);
    placeElement(s, kLowestFreeSlot, OutputType,
                 {.name = "Squatter"}); // took slot a without a record
    undo(s);
    const int back = s.document.findElementById(idA);
    EXPECT_EQ(back, 2);
    EXPECT_EQ(s.elements[a].name, "Squatter");
    EXPECT_EQ(s.elements[back].name, "InputPoint1");
}

// One add plus kHistorySize - 2 moves fill kHistorySize - 1 records. The last loop move went to
// (998, 998), so the next push starts the history afresh with only the newest record.
TEST_F(UndoRedo, TheThousandthRecordLeavesOnlyTheNewest) {
    const int a = addElement(s, AddKind::Input);
    for (int i = 1; i < kHistorySize - 1; ++i)
        move(a, i, i);
    ASSERT_EQ(s.history.position(), kHistorySize - 1);
    move(a, 5000, 6000);
    EXPECT_EQ(s.history.position(), 1);
    EXPECT_EQ(s.history.at(0), HistoryRecord(MoveRecord{a, {998, 998}, {5000, 6000}}));
    // The first undo restores x to 998. The second finds nothing, since the add's record was
    // dropped, so the element stays in place and in use.
    undo(s);
    EXPECT_EQ(s.elements[a].x, 998);
    EXPECT_EQ(s.history.position(), 0);
    undo(s);
    EXPECT_EQ(s.elements[a].x, 998);
    EXPECT_TRUE(s.elements[a].used);
}

// Undo and redo call the UI's refresh only while `editorShowing` is set, once per step: two steps
// give a count of 2.
TEST_F(UndoRedo, TheEditorIsRefreshedOnlyWhileShowing) {
    addElement(s, AddKind::Input);
    ui.refreshCount = 0;
    undo(s);
    redo(s);
    EXPECT_EQ(ui.refreshCount, 0);
    ui.editorShowing = true;
    undo(s);
    redo(s);
    EXPECT_EQ(ui.refreshCount, 2);
}

// b reuses a's slot 0. The second redo must bring back b's own data from its add record, not the
// contents of the slot, which then hold a's data again.
TEST_F(UndoRedo, RedoOfAnAddBringsBackItsOwnElementAfterAnUndoneDeleteReusedTheSlot) {
    const int a = addElement(s, AddKind::Input);
    CopyRemoveElement(s, a, false, true);
    const int b = addElement(s, AddKind::Not);
    ASSERT_EQ(b, a);
    const elProp added = s.elements[b];
    undo(s); // b goes
    undo(s); // a comes back into the same slot
    EXPECT_EQ(s.elements[a].name, "InputPoint1");
    redo(s); // a goes again
    redo(s); // b, not a, comes back
    EXPECT_EQ(s.elements[b], added);
}

// Undoing the add of the selected element clears the selection and disables the selection
// commands. Removing an element that is not selected leaves both alone.
TEST_F(UndoRedo, AnElementThatUndoRemovesIsNoLongerSelected) {
    const int a = addElement(s, AddKind::Input);
    const int b = addElement(s, AddKind::Output);
    s.session.selectedIndex = b;
    s.EnableSelectionCommands(true);
    undo(s); // removes b
    EXPECT_EQ(s.session.selectedIndex, -1);
    EXPECT_FALSE(ui.selectionEnabled);

    redo(s); // b is back, but nothing is selected again
    s.session.selectedIndex = a;
    s.EnableSelectionCommands(true);
    undo(s); // removes b again; a stays selected
    EXPECT_EQ(s.session.selectedIndex, a);
    EXPECT_TRUE(ui.selectionEnabled);
}
