/*
 * Tests the document's naming helpers and where a new element lands, through a StandaloneEditor
 * built on a FakeUi. The Naming fixture's use and free helpers set a slot's used flag and name
 * through document.edit. The document's queries then read those slots back: uniqueName,
 * nextNameNumber, makeElementId, findFreeSlot and findElementById. Across these tests, names and
 * ids held by free slots never count. The table test builds a fresh editor for each row, so no
 * slot carries over from one case to the next.
 */
#include "model/Kinds.h"
#include "session/StandaloneEditor.h"
#include "support/EverySlot.h"
#include "support/FakeUi.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace korvane;

namespace {
struct Naming : ::testing::Test {
    test::FakeUi ui;
    StandaloneEditor s{ui};

    void use(int slot, const QString& name) {
        s.document.edit(slot).used = true;
        s.document.edit(slot).name = name;
    }
    // The name is kept on a freed slot so that tests can check a free slot's leftover name is
    // ignored.
    void free(int slot, const QString& name) {
        s.document.edit(slot).used = false;
        s.document.edit(slot).name = name;
    }
};

// One row of the uniqueName table. The inUse names fill used slots from 0 upward. The freeSlots
// names go into the following slots, which are never marked used.
struct NameCase {
    const char* label;
    std::vector<const char*> inUse;
    std::vector<const char*> freeSlots; // names held by free slots, which never count
    const char* proposed;
    const char* expected;
};
} // namespace

// A taken name is replaced by its stem (trailing digits stripped) plus the lowest number not in
// use. X007 taken gives X1. A 20-digit number that cannot fit an int is still stripped, giving N1.
// Case counts: gate1 does not block Gate1.
TEST_F(Naming, UniqueNameTable) {
    const std::vector<NameCase> cases = {
        {"free name kept", {}, {}, "AndElement3", "AndElement3"},
        {"taken name gives lowest free number", {"AndElement3"}, {}, "AndElement3", "AndElement1"},
        {"numbers 1..3 taken",
         {"AndElement1", "AndElement2", "AndElement3"},
         {},
         "AndElement3",
         "AndElement4"},
        {"no digits gets 1", {}, {}, "Gate", "Gate1"},
        {"no digits, Gate1 taken", {"Gate1"}, {}, "Gate", "Gate2"},
        {"leading zeros", {"X007"}, {}, "X007", "X1"},
        {"free slot names do not count", {}, {"Clock1"}, "Clock", "Clock1"},
        {"taken with free-slot duplicate", {"A1"}, {"A2"}, "A1", "A2"},
        {"digits only", {"5"}, {}, "5", "1"},
        {"trailing number beyond 32 bits",
         {"N99999999999999999999"},
         {},
         "N99999999999999999999",
         "N1"},
        {"huge number, low ones taken",
         {"N99999999999999999999", "N1", "N2"},
         {},
         "N99999999999999999999",
         "N3"},
        {"case matters", {"gate1"}, {}, "Gate", "Gate1"},
    };
    // slot counts on past the inUse names, so the free-slot names go into the slots right after
    // them.
    for (const NameCase& c : cases) {
        test::FakeUi u;
        StandaloneEditor st(u);
        int slot = 0;
        for (const char* n : c.inUse) {
            st.document.edit(slot).used = true;
            st.document.edit(slot++).name = QString::fromUtf8(n);
        }
        for (const char* n : c.freeSlots)
            st.document.edit(slot++).name = QString::fromUtf8(n);
        EXPECT_EQ(st.document.uniqueName(QString::fromUtf8(c.proposed)),
                  QString::fromUtf8(c.expected))
            << c.label;
    }
}

// An empty proposal yields a 20-character string, the same length as the ids makeElementId
// produces below.
TEST_F(Naming, EmptyProposedNameBecomesAnIdentifier) {
    const QString name = s.document.uniqueName(QString());
    EXPECT_EQ(name.size(), 20);
}

// With InputPoint1 and InputPoint3 in use, the lowest missing number is 2. Once slot 0 is freed,
// its name stops counting and 1 is missing again. An empty stem also starts at 1.
TEST_F(Naming, NextNameNumberFillsGapsAndIgnoresFreeSlots) {
    EXPECT_EQ(s.document.nextNameNumber("InputPoint"), 1);
    use(0, "InputPoint1");
    use(1, "InputPoint3");
    EXPECT_EQ(s.document.nextNameNumber("InputPoint"), 2);
    free(0, "InputPoint1");
    EXPECT_EQ(s.document.nextNameNumber("InputPoint"), 1);
    EXPECT_EQ(s.document.nextNameNumber(QString()), 1);
}

// Draws 2000 ids to check their length and character set. Then it restores a saved generator state
// to replay the same candidate against a chosen slot's id.
TEST_F(Naming, IdentifiersUseTheAlphabetAndNeverRepeatAFreeSlotsId) {
    const QRegularExpression alphabet(QStringLiteral("^[0-9qwertyuiopasdfghjklzxcvbnm]{20}$"));
    int zeros = 0, ones = 0;
    for (int i = 0; i < 2000; ++i) {
        const QString id = s.document.makeElementId();
        ASSERT_TRUE(alphabet.match(id).hasMatch()) << id.toStdString();
        zeros += static_cast<int>(id.count(QLatin1Char('0')));
        ones += static_cast<int>(id.count(QLatin1Char('1')));
    }
    // "0" stands twice in the alphabet: drawn about twice as often as "1".
    EXPECT_GT(zeros, ones * 3 / 2);
    // Integer bounds: with, say, 1000 ones, the zeros must lie strictly between 1500 and 2500.
    EXPECT_LT(zeros, ones * 5 / 2);

    // With the generator replayed, the first candidate equals a free slot's id: it is skipped.
    std::mt19937 replay = s.document.idGenerator();
    // first is what the generator yields from the state saved in replay. Assigning replay back
    // makes the next call draw the same candidate.
    const QString first = s.document.makeElementId();
    s.document.idGenerator() = replay;
    s.document.edit(7).id = first; // slot 7 is free
    EXPECT_NE(s.document.makeElementId(), first);
    s.document.idGenerator() = replay;
    s.document.edit(7).used = true; // ids of used slots are not compared
    // Same candidate as before, now accepted because slot 7 is used and its id is no longer
    // compared.
    EXPECT_EQ(s.document.makeElementId(), first);
}

// findFreeSlot returns the lowest slot whose used flag is false. It clears that slot's inputs,
// outputs and value but keeps its name. Slot 2 keeps its data because only slot 0 is handed out.
TEST_F(Naming, FindFreeSlotPreparesTheLowestFreeSlot) {
    use(1, "A1");
    s.document.edit(0).inputs[3] = "x";
    s.document.edit(0).outputs[0] = "y";
    s.document.edit(0).value = true;
    s.document.edit(0).name = "Old";
    s.document.edit(2).inputs[0] = "keep";
    EXPECT_EQ(s.document.findFreeSlot(), 0);
    EXPECT_TRUE(s.elements[0].inputs[3].isEmpty());
    EXPECT_TRUE(s.elements[0].outputs[0].isEmpty());
    EXPECT_FALSE(s.elements[0].value);
    EXPECT_EQ(s.elements[0].name, "Old");
    EXPECT_EQ(s.elements[2].inputs[0], "keep");

    // With every slot used there is nothing to hand out, and -1 is returned.
    for (elProp& e : test::everySlot(s.document))
        e.used = true;
    EXPECT_EQ(s.document.findFreeSlot(), -1);
}

// Lookup returns the lowest used slot with the id. Slot 3 is free at first, so the result is -1.
// Once used, slot 3 wins over slot 5, which holds the same id.
TEST_F(Naming, FindElementByIdSkipsFreeSlots) {
    s.document.edit(3).id = "abc";
    EXPECT_EQ(s.document.findElementById("abc"), -1);
    s.document.edit(3).used = true;
    s.document.edit(5).used = true;
    s.document.edit(5).id = "abc";
    EXPECT_EQ(s.document.findElementById("abc"), 3);
    EXPECT_EQ(s.document.findElementById(""), -1);
}

TEST_F(Naming, ElementSizeFollowsTheKind) {
    s.session.pointWidth = 29;
    s.session.pointHeight = 29;
    s.session.gateWidth = 29;
    s.session.gateHeight = 47;
    EXPECT_EQ(s.session.elementSize(InputType, true), 29);
    EXPECT_EQ(s.session.elementSize(OutputType, false), 29);
    EXPECT_EQ(s.session.elementSize(XorType, false), 47);
    // A kind the session does not know is sized like a gate: 47.
    EXPECT_EQ(s.session.elementSize("Unknown", false), 47);
}

// Outside the window the result is a fixed centre minus the size: 238 for a 25-pixel element and
// 223 for a 40-pixel one. Inside, x is 10 less and y 50 less than the pointer's distance from the
// image: 5 gives -5 and 300 gives 250.
TEST_F(Naming, PlaceAtPointer) {
    ui.frame = QRect(100, 200, 720, 660);
    // Outside the window: centred on the image, minus the size.
    ui.cursor = QPoint(5000, 5000);
    EXPECT_EQ(s.placeAtPointer(25, true), 322);
    EXPECT_EQ(s.placeAtPointer(25, false), 238);
    EXPECT_EQ(s.placeAtPointer(40, false), 223);
    // Inside: pointer minus the image's origin minus the fixed offsets, unclamped.
    const int left = 100 + ui.windowLayout().imageLeft;
    const int top = 200 + ui.windowLayout().imageTop;
    ui.cursor = QPoint(left + 5, top + 300);
    EXPECT_EQ(s.placeAtPointer(25, true), -5);
    EXPECT_EQ(s.placeAtPointer(25, false), 250);
    // The axes are tested separately: inside horizontally, below the window.
    ui.cursor = QPoint(left + 50, 200 + 661);
    // 50 right of the image gives 40. The y of 861 is one pixel below the frame's bottom at 860,
    // so y falls back to the centre value 238.
    EXPECT_EQ(s.placeAtPointer(25, true), 40);
    EXPECT_EQ(s.placeAtPointer(25, false), 238);
}

TEST_F(Naming, PlaceAtPointerFollowsTheRealImage) {
#ifdef _WIN32
    GTEST_SKIP() << "on Windows the formula is applied to the real frame as it stands";
#endif
    // Another frame and menu bar: the image lies 5 and 49 pixels from the outer corner. The
    // element lands as on a Windows frame: left edge at the pointer, top edge 3 pixels below.
    ui.frame = QRect(100, 200, 720, 660);
    ui.imageOrigin = QPoint(105, 249);
    ui.cursor = QPoint(105 + 40, 249 + 70);
    // x is the pointer's offset from the image origin, and y is that offset plus 3: 40 and 70 give
    // 40 and 73.
    EXPECT_EQ(s.placeAtPointer(25, true), 40);
    EXPECT_EQ(s.placeAtPointer(25, false), 73);
    ui.cursor = QPoint(104, 204); // on the frame, above and left of the image: not clamped
    EXPECT_EQ(s.placeAtPointer(25, true), -1);
    EXPECT_EQ(s.placeAtPointer(25, false), -42);
    // Outside the window the image's middle is taken, as before.
    ui.cursor = QPoint(99, 861);
    // 99 lies left of the frame's left edge at 100, and 861 below its bottom at 860, so both axes
    // use the centre.
    EXPECT_EQ(s.placeAtPointer(25, true), 322);
    EXPECT_EQ(s.placeAtPointer(40, false), 223);
}
