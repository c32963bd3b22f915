/*
 * Tests copy, cut, delete and paste of single elements through the text clipboard that FakeUi
 * holds. Copy writes five newline-separated lines: a marker, the name, the type, the input count
 * and four 0/1 flags. Paste splits the clipboard into items and checks each one; when all pass, it
 * adds an element with a fresh id, a unique name and no wires, and records the add. Delete and cut
 * push a delete record holding the element with its wires, unlink the element from its partners
 * and free its slot. The Clip fixture pastes text and reports the slot the new element landed in.
 */
#include "edit/Clipboard.h"
#include "edit/Connections.h"
#include "edit/EditSupport.h"
#include "model/AddElements.h"
#include "model/Kinds.h"
#include "session/StandaloneEditor.h"
#include "support/EverySlot.h"
#include "support/FakeUi.h"
#include "support/LastRecord.h"

#include <gtest/gtest.h>

using namespace korvane;
using test::entries;
using test::kLowestFreeSlot;
using test::placeElement;

namespace {
// Fixture with a fake UI and an editor built on it; ui is declared first, so it is already
// constructed when s is built from it.
struct Clip : ::testing::Test {
    test::FakeUi ui;
    StandaloneEditor s{ui};

    // Id of the element in a slot, read straight from the element table.
    const QString& id(int slot) const { return s.elements[slot].id; }
    // Pastes and returns the new slot, or -1 when nothing was added.
    int paste(const QString& text) {
        ui.clipboard = text;
        // Success is judged by the used count, not the history, because a refused paste adds no
        // element.
        const int before = s.document.usedCount();
        pasteElement(s);
        if (s.document.usedCount() == before)
            return -1;
        // Relies on a successful paste leaving an AddRecord as the last history entry; std::get
        // throws if the last record is of another kind.
        return std::get<AddRecord>(test::lastRecord(s.history)).slot;
    }
};

// Joins items with newlines, the layout composeClipboardText writes, so a list of five items
// becomes one clipboard text.
QString lines(const QStringList& l) {
    return l.join(QLatin1Char('\n'));
}
} // namespace

TEST_F(Clip, CopyWritesFiveLinesAndChangesNothing) {
    const int g = addElement(s, AddKind::And2);
    s.document.edit(g).value = true;
    const auto before = s.elements;
    const int pos = s.history.position();
    CopyRemoveElement(s, g, true, false);
    // Copy only: the table and history stay as they were, and the last flag is 1 because value was
    // set to true.
    EXPECT_EQ(ui.clipboard, "KORVANEELEMENT\nAndElement1\nAndType\n2\n1001");
    EXPECT_EQ(s.elements, before);
    EXPECT_EQ(s.history.position(), pos);
}

TEST_F(Clip, NamesThatWouldNotComeBackAsOneItemAreQuoted) {
    struct Case {
        QString name, line;
    };
    // Items are split on whitespace and control characters, so only names containing those or a
    // quote, and the empty name, get quoted; ';' and '>' need no quoting. Inner quotes are
    // doubled, so say "hi" is written as "say ""hi""".
    const std::vector<Case> cases = {
        {"Clock", "Clock"},
        {"Lamp 1", "\"Lamp 1\""},
        {"tab\there", "\"tab\there\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"\"", "\"\"\"\""},
        {"", "\"\""},
        {"a;b>c", "a;b>c"},
    };
    for (const Case& c : cases) {
        elProp e;
        e.name = c.name;
        e.type = InputType;
        // The name must sit alone on the second of exactly five lines, whatever characters it
        // holds.
        const QStringList written = composeClipboardText(e).split(QLatin1Char('\n'));
        ASSERT_EQ(written.size(), 5);
        EXPECT_EQ(written[1], c.line) << c.name.toStdString();
        // Round trip: splitting the composed text gives the original name back as item 1.
        const QStringList items = splitClipboardItems(composeClipboardText(e));
        ASSERT_EQ(items.size(), 5) << c.name.toStdString();
        EXPECT_EQ(items[1], c.name);
    }
}

TEST_F(Clip, SplittingItems) {
    struct Case {
        QString text;
        QStringList items;
    };
    // Whitespace and characters below 0x20 separate items, but 0x7f does not. A leading quote
    // opens an item that ends at the next single quote, and a doubled quote inside it stands for
    // one quote. Text glued after a closing quote starts a new item. A quote inside an unquoted
    // item is kept as it is, an unclosed quote runs to the end, and a NUL character ends the text.
    const std::vector<Case> cases = {
        {"", {}},
        {" \t\r\n", {}},
        {"\n\n a  b\r\n\r\nc\n", {"a", "b", "c"}},
        {"\x01x\x1fy\x7fz", {"x", "y\x7fz"}},
        {"\"two words\" next", {"two words", "next"}},
        {"\"\" after", {"", "after"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"\"glued\"tail", {"glued", "tail"}},
        {"in\"side\" x", {"in\"side\"", "x"}},
        {"\"open to the end", {"open to the end"}},
        {"\"\"\"", {"\""}},
        {QString("a b") + QChar(0) + "c d", {"a", "b"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitClipboardItems(c.text), c.items) << c.text.toStdString();
}

TEST_F(Clip, PasteOfACopyGetsALowFreeNameANewIdAndNoWires) {
    // src is hard-coded as 0, which assumes this And lands in slot 0.
    placeElement(s, kLowestFreeSlot, AndType, {.name = "AndElement3"});
    const int src = 0;
    const int driver = addElement(s, AddKind::Input);
    // The source gets a driver, so the test can check that the wire is not carried into the copy.
    ConnectInput(s, src, driver);
    CopyRemoveElement(s, src, true, false);
    ui.cursor = {300, 400}; // inside the window frame at 100,100
    ui.refreshCount = 0;
    const int p = paste(ui.clipboard);
    ASSERT_GE(p, 0);
    const elProp& e = s.document.edit(p);
    // AndElement3 is still in use, so the paste gets the And base name with the lowest free
    // number, AndElement1.
    EXPECT_EQ(e.name, "AndElement1");
    EXPECT_NE(e.id, id(src));
    // Fresh ids are 20 characters long.
    EXPECT_EQ(e.id.size(), 20);
    EXPECT_TRUE(entries(e.inputs).isEmpty());
    EXPECT_TRUE(entries(e.outputs).isEmpty());
    // Placement comes from placeAtPointer with the And element's 25 by 40 size, called once per
    // axis.
    EXPECT_EQ(e.x, s.placeAtPointer(25, true));
    EXPECT_EQ(e.y, s.placeAtPointer(40, false));
    EXPECT_EQ(e.width, 25);
    EXPECT_EQ(e.height, 40);
    // The last history entry is an add for the pasted slot.
    EXPECT_EQ(test::lastRecord(s.history), HistoryRecord(AddRecord{p, {}}));
    EXPECT_EQ(ui.refreshCount, 0); // paste leaves the connections editor alone
}

TEST_F(Clip, PastedNamesFollowUniqueName) {
    const int clock = placeElement(s, kLowestFreeSlot, InputType, {.name = "Clock"});
    CopyRemoveElement(s, clock, true, false);
    // Clock is taken, so the lowest free number, 1, is appended.
    EXPECT_EQ(s.elements[paste(ui.clipboard)].name, "Clock1");

    const int a3 = placeElement(s, kLowestFreeSlot, AndType, {.name = "AndElement3"});
    CopyRemoveElement(s, a3, true, true); // cut: the name is free again
    EXPECT_EQ(s.elements[paste(ui.clipboard)].name, "AndElement3");

    const int lamp = placeElement(s, kLowestFreeSlot, OutputType, {.name = "Lamp 1"});
    CopyRemoveElement(s, lamp, true, false);
    // Lamp 1 is taken, so its trailing number is replaced by the lowest free one, 2.
    EXPECT_EQ(s.elements[paste(ui.clipboard)].name, "Lamp 2");
    // Delete only, so the clipboard still holds the Lamp 1 text; with Lamp 1 gone, the paste keeps
    // that name.
    CopyRemoveElement(s, lamp, false, true);
    EXPECT_EQ(s.elements[paste(ui.clipboard)].name, "Lamp 1");

    const int quoted = placeElement(s, kLowestFreeSlot, OutputType, {.name = "say \"hi\""});
    CopyRemoveElement(s, quoted, true, false);
    // A quoted name read back keeps its inner quotes and gets a number appended like any other
    // name.
    EXPECT_EQ(s.elements[paste(ui.clipboard)].name, "say \"hi\"1");

    const int unnamed = placeElement(s, kLowestFreeSlot, OutputType, {.name = ""});
    CopyRemoveElement(s, unnamed, true, false);
    EXPECT_EQ(s.elements[paste(ui.clipboard)].name.size(), 20); // a fresh id as the name
}

TEST_F(Clip, PasteChecksEveryItem) {
    struct Case {
        QStringList items;
        bool pasted;
        // Expected element fields; the four flags default to false for rows that only check
        // acceptance.
        bool hasOutput = false, active = false, inverted = false, value = false;
    };
    const QString M = kClipboardMarker;
    // In these rows the flag line reads as hasOutput, active, inverted and value; Input keeps
    // active, only And and Or keep inverted, and Output never gets hasOutput. The count must be
    // plain decimal, a leading '+' allowed: 20 passes, 21 fails, and 0 fails for every kind but
    // Input, which also takes 3 but not -1. Flags must be exactly four 0/1 characters. Marker and
    // type compare case-sensitively, fewer than five items are refused and extra items are
    // ignored.
    const std::vector<Case> cases = {
        {{M, "Out", OutputType, "1", "1100"}, true, false, false, false, false},
        {{M, "Out", OutputType, "1", "0011"}, true, false, false, false, true},
        {{M, "In", InputType, "0", "1111"}, true, true, true, false, true},
        {{M, "G", AndType, "2", "1111"}, true, true, false, true, true},
        {{M, "G", OrType, "20", "0010"}, true, false, false, true, false},
        {{M, "G", NotType, "1", "1110"}, true, true, false, false, false},
        {{M, "G", XorType, "3", "1010"}, true, true, false, false, false},
        {{M, "G", AndType, "2", "1000", "extra", "items"}, true, true},
        {{M, "G", AndType, "+2", "1000"}, true, true},
        {{M, "G", AndType, "2", "100"}, false},
        {{M, "G", AndType, "2", "10000"}, false},
        {{M, "G", AndType, "2", "1200"}, false},
        {{M, "G", AndType, "2", ""}, false},
        {{M, "G", AndType, "21", "1000"}, false},
        {{M, "G", AndType, "", "1000"}, false},
        {{M, "G", AndType, "two", "1000"}, false},
        {{M, "G", AndType, "0x2", "1000"}, false},
        {{M, "G", AndType, "99999999999", "1000"}, false},
        {{M, "In", InputType, "-1", "1000"}, false},
        {{M, "In", InputType, "3", "1000"}, true, true},
        {{M, "G", AndType, "0", "1000"}, false},
        {{M, "G", OrType, "0", "1000"}, false},
        {{M, "G", NotType, "0", "1000"}, false},
        {{M, "G", XorType, "0", "1000"}, false},
        {{M, "Out", OutputType, "0", "1000"}, false},
        {{"KorvaneElement", "G", AndType, "2", "1000"}, false},
        {{M, "G", "andtype", "2", "1000"}, false},
        {{M, "G", AndType, "2"}, false},
    };
    for (const Case& c : cases) {
        const int slot = paste(lines(c.items));
        const std::string what = lines(c.items).toStdString();
        if (!c.pasted) {
            EXPECT_EQ(slot, -1) << what;
            continue;
        }
        ASSERT_GE(slot, 0) << what;
        const elProp& e = s.document.edit(slot);
        EXPECT_EQ(e.type, c.items[2]) << what;
        // toInt reads '+2' as 2, which matches the stored count.
        EXPECT_EQ(e.inputCount, c.items[3].toInt()) << what;
        EXPECT_EQ(e.hasOutput, c.hasOutput) << what;
        EXPECT_EQ(e.active, c.active) << what;
        EXPECT_EQ(e.inverted, c.inverted) << what;
        EXPECT_EQ(e.value, c.value) << what;
    }
    // Refused pastes stay silent: no row showed a message.
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(Clip, PasteIntoAFullTableWarns) {
    // Marks every slot used, so the paste finds no free slot.
    for (elProp& e : test::everySlot(s.document))
        e.used = true;
    const int pos = s.history.position();
    ui.clipboard = lines({kClipboardMarker, "G", AndType, "2", "1000"});
    pasteElement(s);
    // A full table gives exactly one warning, owned by the main window, and no history record.
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].kind, test::FakeUi::Shown::Kind::Message);
    EXPECT_EQ(ui.shown[0].owner, Window::Main);
    EXPECT_EQ(ui.shown[0].icon, Icon::Warning);
    EXPECT_EQ(ui.shown[0].text, "Ошибка. Нет больше места.");
    EXPECT_EQ(s.history.position(), pos);
}

TEST_F(Clip, DeleteRecordsTheElementWithItsWiresAndUnlinksIt) {
    const int a = placeElement(s, kLowestFreeSlot, InputType, {.name = "A"});
    const int b = placeElement(s, kLowestFreeSlot, InputType, {.name = "B"});
    const int g = placeElement(s, kLowestFreeSlot, AndType, {.name = "AndElement1"});
    const int o = placeElement(s, kLowestFreeSlot, OutputType, {.name = "O"});
    ConnectInput(s, g, a);
    ConnectInput(s, g, b);
    ConnectOutput(s, g, o);
    s.document.edit(g).x = 120;
    s.document.edit(g).y = 80;
    // Snapshot taken after wiring and moving, so the delete record must hold the wires and
    // position as they were.
    const elProp before = s.elements[g];
    ASSERT_EQ(entries(before.inputs), (QStringList{id(a), id(b)}));
    ASSERT_EQ(entries(before.outputs), QStringList{id(o)});
    const LinkList ownInputs = s.elements[g].inputs;
    ui.refreshCount = 0;

    CopyRemoveElement(s, g, false, true);
    EXPECT_EQ(test::lastRecord(s.history), HistoryRecord(DeleteRecord{g, before}));
    // The freed slot keeps its own input list while every partner loses its entry for g.
    EXPECT_FALSE(s.elements[g].used);
    EXPECT_EQ(s.elements[g].inputs, ownInputs);
    EXPECT_TRUE(entries(s.elements[a].outputs).isEmpty());
    EXPECT_TRUE(entries(s.elements[b].outputs).isEmpty());
    EXPECT_TRUE(entries(s.elements[o].inputs).isEmpty());
    // Delete refreshes the connections editor once, unlike paste.
    EXPECT_EQ(ui.refreshCount, 1);
    // Removing without copying leaves the clipboard untouched and empty.
    EXPECT_TRUE(ui.clipboard.isEmpty());
    EXPECT_TRUE(test::wiringConsistent(s, true));
}

TEST_F(Clip, CutCopiesThenRemoves) {
    const int g = addElement(s, AddKind::Not);
    CopyRemoveElement(s, g, true, true);
    // Cut writes the same text as copy before removing: a Not with one input and only hasOutput
    // set.
    EXPECT_EQ(ui.clipboard, "KORVANEELEMENT\nNotElement1\nNotType\n1\n1000");
    EXPECT_FALSE(s.elements[g].used);
    const auto* deleted = std::get_if<DeleteRecord>(&test::lastRecord(s.history));
    ASSERT_NE(deleted, nullptr);
    EXPECT_EQ(deleted->element.name, "NotElement1");
}

TEST_F(Clip, RemovingTheSelectedElementClearsTheSelectionOnly) {
    const int a = addElement(s, AddKind::Input);
    const int b = addElement(s, AddKind::Input);
    s.session.selectedIndex = a;
    s.EnableSelectionCommands(true);

    CopyRemoveElement(s, b, false, true); // another element, as from its context menu
    EXPECT_EQ(s.session.selectedIndex, a);
    EXPECT_TRUE(ui.selectionEnabled);

    CopyRemoveElement(s, a, false, true);
    // Removing the selected element resets the index to -1 and disables the selection commands.
    EXPECT_EQ(s.session.selectedIndex, -1);
    EXPECT_FALSE(ui.selectionEnabled);
}

TEST_F(Clip, NothingHappensForFreeOrMissingSlots) {
    const int a = addElement(s, AddKind::Input);
    s.document.edit(a).used = false;
    const auto before = s.elements;
    const int pos = s.history.position();
    // A slot below the table, a free slot and one past the last slot are all ignored, even with
    // both copy and remove set.
    for (int slot : {-1, a, kMaxElements})
        CopyRemoveElement(s, slot, true, true);
    EXPECT_EQ(s.elements, before);
    EXPECT_EQ(s.history.position(), pos);
    EXPECT_TRUE(ui.clipboard.isEmpty());
}
