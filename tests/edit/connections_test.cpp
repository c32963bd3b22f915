/*
 * Tests the four wire commands of the connections editor and the document calls beneath them.
 * ConnectInput(s, c, e) makes e drive c, and ConnectOutput(s, c, e) makes c drive e. Each command
 * writes both the driver's output list and the load's input list, and pushes a WireRecord naming
 * the current element and then its partner. A full list is refused with a warning in the
 * connections window. Document-level connect, unlink and packConnections skip these checks but
 * never leave a wire on one side only; dangling entries of the kind a stored document may hold are
 * covered too.
 */
#include "edit/Connections.h"
#include "edit/EditSupport.h"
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
// Fixture whose gate places an And with the given input count and name in the lowest free slot;
// placing records nothing in the history.
struct Wiring : ::testing::Test {
    test::FakeUi ui;
    StandaloneEditor s{ui};

    int gate(int inputs = 2, const QString& name = QStringLiteral("G")) {
        return placeElement(s, kLowestFreeSlot, AndType, {.name = name, .inputCount = inputs});
    }
    const QString& id(int slot) const { return s.elements[slot].id; }
    QStringList inputsOf(int slot) const { return entries(s.elements[slot].inputs); }
    QStringList outputsOf(int slot) const { return entries(s.elements[slot].outputs); }
    // Builds the record a command should push: the current element's id first, the partner's
    // second.
    HistoryRecord record(WireEdit edit, int c, int e) const {
        return WireRecord{edit, id(c), id(e)};
    }
    // Asserts exactly one warning, owned by the connections window, with the given text.
    void expectWarning(const QString& text) const {
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].kind, test::FakeUi::Shown::Kind::Message);
        EXPECT_EQ(ui.shown[0].owner, Window::Connections);
        EXPECT_EQ(ui.shown[0].icon, Icon::Warning);
        EXPECT_EQ(ui.shown[0].text, text);
    }
};
} // namespace

TEST_F(Wiring, EachCommandChangesBothSidesAndRecordsCurrentThenPartner) {
    const int a = gate(2, "A"), b = gate(2, "B");

    ConnectInput(s, b, a); // a drives b
    EXPECT_EQ(inputsOf(b), QStringList{id(a)});
    EXPECT_EQ(outputsOf(a), QStringList{id(b)});
    DisconnectInput(s, b, a);
    EXPECT_TRUE(inputsOf(b).isEmpty());
    EXPECT_TRUE(outputsOf(a).isEmpty());
    ConnectOutput(s, b, a); // b drives a
    EXPECT_EQ(inputsOf(a), QStringList{id(b)});
    EXPECT_EQ(outputsOf(b), QStringList{id(a)});
    DisconnectOutput(s, b, a);
    EXPECT_TRUE(inputsOf(a).isEmpty());
    EXPECT_TRUE(outputsOf(b).isEmpty());

    // Four commands give four records in order, each naming b first because b was the current
    // element every time.
    ASSERT_EQ(s.history.position(), 4);
    EXPECT_EQ(s.history.at(0), record(WireEdit::ConnectInput, b, a));
    EXPECT_EQ(s.history.at(1), record(WireEdit::DisconnectInput, b, a));
    EXPECT_EQ(s.history.at(2), record(WireEdit::ConnectOutput, b, a));
    EXPECT_EQ(s.history.at(3), record(WireEdit::DisconnectOutput, b, a));
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(Wiring, ConnectingAConnectedPairRecordsButChangesNothing) {
    const int a = gate(2, "A"), b = gate(2, "B");
    ConnectInput(s, b, a);
    const auto before = s.elements;
    ConnectInput(s, b, a);
    ConnectOutput(s, a, b); // the same wire seen from the driver
    EXPECT_EQ(s.elements, before);
    // Repeating a wire still pushes a record, so the history reaches three though the table does
    // not change.
    EXPECT_EQ(s.history.position(), 3);
    EXPECT_EQ(s.history.at(1), record(WireEdit::ConnectInput, b, a));
    EXPECT_EQ(s.history.at(2), record(WireEdit::ConnectOutput, a, b));
}

TEST_F(Wiring, DisconnectingTheFirstOfThreeDriversShiftsTheOthersDown) {
    const int g = gate(3), a = gate(2, "A"), b = gate(2, "B"), c = gate(2, "C");
    for (int d : {a, b, c})
        ConnectInput(s, g, d);
    ASSERT_EQ(inputsOf(g), (QStringList{id(a), id(b), id(c)}));

    // Removing the first entry shifts b and c down and empties the last entry, so the list keeps
    // no gaps.
    DisconnectInput(s, g, a);
    EXPECT_EQ(s.elements[g].inputs[0], id(b));
    EXPECT_EQ(s.elements[g].inputs[1], id(c));
    EXPECT_TRUE(s.elements[g].inputs[2].isEmpty());
    EXPECT_TRUE(wiringConsistent(s, true));
}

TEST_F(Wiring, DisconnectRemovesAStoredDuplicateEntirely) {
    const int g = gate(3), a = gate(2, "A"), b = gate(2, "B");
    // As a stored document may hold it: a twice among g's drivers and g twice among a's loads.
    s.document.edit(g).inputs[0] = id(a);
    s.document.edit(g).inputs[1] = id(b);
    s.document.edit(g).inputs[2] = id(a);
    s.document.edit(a).outputs[0] = id(g);
    s.document.edit(a).outputs[1] = id(g);
    s.document.edit(b).outputs[0] = id(g);

    // Every copy of a leaves g's inputs and every copy of g leaves a's outputs; b's wire stays.
    DisconnectOutput(s, a, g);
    EXPECT_EQ(inputsOf(g), QStringList{id(b)});
    EXPECT_TRUE(outputsOf(a).isEmpty());
    EXPECT_TRUE(wiringConsistent(s, true));
}

TEST_F(Wiring, FullInputsAreRefusedByBothCommandsWithTheirOwnMessages) {
    const int g = gate(2), a = gate(2, "A"), b = gate(2, "B"), c = gate(2, "C");
    ConnectInput(s, g, a);
    ConnectInput(s, g, b);
    const auto before = s.elements;
    const int pos = s.history.position();

    // g has two inputs and both are taken; the two commands check the same limit but word the
    // warning differently.
    ConnectInput(s, g, c);
    expectWarning("Все входы заняты!");
    ui.shown.clear();
    ConnectOutput(s, c, g);
    expectWarning("Все входы у этого элемента заняты!");

    EXPECT_EQ(s.elements, before);
    EXPECT_EQ(s.history.position(), pos);
}

TEST_F(Wiring, TheTwoAdmissionChecksCountDanglingEntriesDifferently) {
    const int o = placeElement(s, kLowestFreeSlot, OutputType, {.name = "Lamp"}), a = gate(2, "A"),
              b = gate(2, "B");
    s.document.edit(o).inputs[0] = QStringLiteral("gonegonegonegonegone"); // names no element
    // CountUsedInputs counts any non-empty entry, dangling or not.
    EXPECT_EQ(CountUsedInputs(s, o), 1);

    ConnectOutput(s, a, o); // counts every non-empty entry
    expectWarning("Все входы у этого элемента заняты!");
    EXPECT_TRUE(outputsOf(a).isEmpty());

    ui.shown.clear();
    ConnectInput(s, o, b); // counts only the entries naming another used element
    EXPECT_TRUE(ui.shown.empty());
    // The new driver is appended after the dangling entry, so o ends with two entries, past the
    // count that made ConnectOutput refuse.
    EXPECT_EQ(inputsOf(o), (QStringList{"gonegonegonegonegone", id(b)}));
    EXPECT_EQ(outputsOf(b), QStringList{id(o)});
}

TEST_F(Wiring, ConnectInputCountsOnlyDriversTheEditorLists) {
    const int g = gate(2), a = gate(2, "A"), b = gate(2, "B"), c = gate(2, "C");
    s.document.edit(g).inputs[0] = id(g); // a self entry, as a stored document may hold it
    ConnectInput(s, g, a);
    ConnectInput(s, g, b);
    EXPECT_TRUE(ui.shown.empty());
    // The self entry is not counted, so two drivers still fit and g holds three entries; a third
    // real driver is then refused.
    EXPECT_EQ(inputsOf(g), (QStringList{id(g), id(a), id(b)}));
    ConnectInput(s, g, c);
    expectWarning("Все входы заняты!");
}

TEST_F(Wiring, ADriverWithTwentyLoadsTakesNoMore) {
    const int d = placeElement(s, kLowestFreeSlot, InputType, {.name = "Clock"});
    // Twenty loads fill d's 20-entry output list.
    for (int i = 0; i < 20; ++i)
        ConnectOutput(
            s, d,
            placeElement(s, kLowestFreeSlot, AndType, {.name = QStringLiteral("L%1").arg(i)}));
    ASSERT_EQ(outputsOf(d).size(), 20);
    const int extra = placeElement(s, kLowestFreeSlot, AndType, {.name = "Extra"});
    const auto before = s.elements;
    const int pos = s.history.position();

    ConnectOutput(s, d, extra);
    expectWarning("Все выходы этого элемента заняты!");
    ui.shown.clear();
    ConnectInput(s, extra, d); // the editor shows "Extra": the message names the driver
    // ConnectInput names the driver by its title: the name followed by its kind label.
    expectWarning("Все выходы элемента \"Clock (Точка входа)\" заняты!");
    EXPECT_EQ(s.elements, before);
    EXPECT_EQ(s.history.position(), pos);

    // Replays bypass the checks but still never write one side only.
    s.document.connect(d, extra);
    EXPECT_EQ(s.elements, before);
    EXPECT_TRUE(wiringConsistent(s, true));

    // A load that is already wired may be connected again: nothing new is needed.
    ui.shown.clear();
    // Slot 1 is expected to hold L0, the first load placed after d, which d already drives; the
    // command is accepted and recorded without a warning.
    ConnectOutput(s, d, 1);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(s.history.position(), pos + 1);
}

TEST_F(Wiring, SetConnectionLeavesBothSidesAloneWhenTheLoadIsFull) {
    const int g = gate(20), a = gate(2, "A");
    // Every one of g's twenty input entries names no element, so the array is full.
    for (int i = 0; i < 20; ++i)
        s.document.edit(g).inputs[i] = QStringLiteral("dangling%1").arg(i);
    const auto before = s.elements;
    // A document-level connect with no room on the load writes neither side.
    s.document.connect(a, g);
    EXPECT_EQ(s.elements, before);

    // The editor lists none of those entries, yet the array has no room left.
    ConnectInput(s, g, a);
    expectWarning("Все входы заняты!");
    EXPECT_EQ(s.elements, before);
    // No command succeeded and placeElement records nothing, so the history is still empty.
    EXPECT_EQ(s.history.position(), 0);
}

TEST_F(Wiring, CommandsIgnoreSelfWiresAndFreeSlots) {
    const int a = gate(2, "A"), b = gate(2, "B");
    s.document.edit(b).used = false;
    const auto before = s.elements;
    ConnectInput(s, a, a);
    ConnectOutput(s, a, a);
    DisconnectInput(s, a, a);
    DisconnectOutput(s, a, a);
    // b's slot is free, so wires to it are ignored.
    ConnectInput(s, a, b);
    ConnectOutput(s, a, b);
    // -1 and kMaxElements lie outside the table.
    ConnectOutput(s, -1, a);
    ConnectInput(s, a, kMaxElements);
    EXPECT_EQ(s.elements, before);
    // All eight calls are silent no-ops that push no record.
    EXPECT_EQ(s.history.position(), 0);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(Wiring, UnlinkElementLeavesNoPartnerEntryAndKeepsItsOwnLists) {
    const int g = gate(2), a = gate(2, "A"), b = gate(2, "B"), l1 = gate(2, "L1"),
              l2 = gate(2, "L2");
    ConnectInput(s, g, a);
    ConnectInput(s, g, b);
    ConnectOutput(s, g, l1);
    ConnectOutput(s, g, l2);
    ConnectInput(s, l1, a); // a wire that does not involve g survives
    // A dangling output entry of g, which must stay in g's own list.
    s.document.edit(g).outputs[2] = QStringLiteral("gonegonegonegonegone");
    const LinkList ownInputs = s.elements[g].inputs, ownOutputs = s.elements[g].outputs;

    s.document.unlink(g);
    // The test frees the slot itself after unlinking, as a delete does.
    s.document.edit(g).used = false;
    EXPECT_EQ(s.elements[g].inputs, ownInputs);
    EXPECT_EQ(s.elements[g].outputs, ownOutputs);
    for (int p : {a, b, l1, l2}) {
        EXPECT_FALSE(inputsOf(p).contains(id(g)));
        EXPECT_FALSE(outputsOf(p).contains(id(g)));
    }
    // The a-to-l1 wire, which does not involve g, stays intact on both sides.
    EXPECT_EQ(outputsOf(a), QStringList{id(l1)});
    EXPECT_EQ(inputsOf(l1), QStringList{id(a)});
    EXPECT_TRUE(wiringConsistent(s, true));
}

TEST_F(Wiring, PackingCoversEverySlotAndKeepsTheOrder) {
    s.document.edit(7).inputs[3] = "x";
    s.document.edit(7).inputs[1] = "y";
    s.document.edit(499).outputs[19] = "z";
    // Packing runs over the whole table: non-empty entries move to the front in their old order,
    // so y (index 1) comes before x (index 3), and slot 499's last output moves to index 0.
    s.document.packConnections();
    EXPECT_EQ(s.elements[7].inputs[0], "y");
    EXPECT_EQ(s.elements[7].inputs[1], "x");
    EXPECT_EQ(s.elements[499].outputs[0], "z");
    EXPECT_TRUE(wiringConsistent(s));
}

TEST_F(Wiring, CountUsedInputsCountsAllTwentyEntries) {
    const int g = gate(2);
    // Ten entries at even indices, beyond the gate's two inputs; all twenty positions are counted,
    // giving 10.
    for (int i = 0; i < 20; i += 2)
        s.document.edit(g).inputs[i] = QString::number(i);
    EXPECT_EQ(CountUsedInputs(s, g), 10);
}

TEST_F(Wiring, KindLabelsAndTitles) {
    struct Case {
        QString type;
        int inputCount;
        bool inverted;
        QString label;
    };
    // The label is a space and the kind in parentheses. And, Or and Xor put the count in front,
    // and inverted And and Or add a negation suffix. Not ignores its count, Xor and Output ignore
    // inverted, and an unknown type gives empty parentheses.
    const std::vector<Case> cases = {
        {InputType, 0, false, " (Точка входа)"},
        {OutputType, 1, true, " (Точка выхода)"},
        {AndType, 2, false, " (2-И)"},
        {AndType, 3, true, " (3-И-НЕ)"},
        {OrType, 20, false, " (20-ИЛИ)"},
        {OrType, 4, true, " (4-ИЛИ-НЕ)"},
        {NotType, 1, true, " (НЕ)"},
        {XorType, 5, true, " (5-ИСКЛ. ИЛИ)"},
        {"Strange", 2, false, " ()"},
    };
    for (const Case& c : cases) {
        const int slot =
            placeElement(s, kLowestFreeSlot, c.type,
                         {.name = "E", .inputCount = c.inputCount, .inverted = c.inverted});
        EXPECT_EQ(KindLabel(s, slot), c.label) << c.type.toStdString();
    }
    const int and1 = placeElement(s, kLowestFreeSlot, AndType, {.name = "AndElement1"});
    // The title is the name followed by that label.
    EXPECT_EQ(ElementTitle(s, and1), "AndElement1 (2-И)");
}
