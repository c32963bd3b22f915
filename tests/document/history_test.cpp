/*
 * Checks History as an undo list with a position. push appends at the position and drops any redo
 * tail. stepBack and stepForward move the position one place and return the record passed over, or
 * nullptr at either end. Reaching kHistorySize records clears all but the newest one.
 */
#include "document/History.h"

#include <gtest/gtest.h>

using namespace korvane;

namespace {
// Builds a move record for a slot, from x to x + 1 on the x axis; the tests check only the slot.
HistoryRecord move(int slot, int x) {
    return MoveRecord{slot, QPoint(x, 0), QPoint(x + 1, 0)};
}

// std::get throws bad_variant_access if that place holds another kind of record.
const MoveRecord& moveAt(const History& h, int place) {
    return std::get<MoveRecord>(h.at(place));
}
} // namespace

TEST(History, RecordsAreKeptInOrderAndSteppedOverBothWays) {
    History h;
    EXPECT_EQ(h.stepBack(), nullptr);
    EXPECT_EQ(h.stepForward(), nullptr);
    h.push(AddRecord{3, {}});
    // Names with ";", ">" and a backslash are stored as given.
    h.push(RenameRecord{5, "a;b>", "c\\d"});
    ASSERT_EQ(h.position(), 2);
    EXPECT_EQ(h.at(0), HistoryRecord(AddRecord{3, {}}));
    EXPECT_EQ(h.at(1), HistoryRecord(RenameRecord{5, "a;b>", "c\\d"}));

    HistoryRecord* back = h.stepBack();
    ASSERT_NE(back, nullptr);
    // stepBack returns the undone record, here the rename, and moves the position from 2 to 1.
    EXPECT_EQ(std::get<RenameRecord>(*back).before, "a;b>");
    EXPECT_EQ(h.position(), 1);
    ASSERT_NE(h.stepBack(), nullptr);
    EXPECT_EQ(h.stepBack(), nullptr);
    EXPECT_EQ(h.position(), 0);
    HistoryRecord* forward = h.stepForward();
    ASSERT_NE(forward, nullptr);
    EXPECT_EQ(std::get<AddRecord>(*forward).slot, 3);
    EXPECT_EQ(h.position(), 1);
    ASSERT_NE(h.stepForward(), nullptr);
    EXPECT_EQ(h.stepForward(), nullptr);
    EXPECT_EQ(h.position(), 2);
}

TEST(History, PushAfterUndoDiscardsTheRedoTail) {
    History h;
    for (int i = 0; i < 3; ++i)
        h.push(move(i, i));
    h.stepBack();
    h.stepBack();
    // After two steps back the position is 1, so the push drops records 1 and 2 and then appends,
    // leaving size 2.
    h.push(move(7, 70));
    EXPECT_EQ(h.position(), 2);
    EXPECT_EQ(h.size(), 2);
    EXPECT_EQ(moveAt(h, 1).slot, 7);
    EXPECT_EQ(h.stepForward(), nullptr);
}

TEST(History, ThousandthPushLeavesOnlyTheNewestRecord) {
    History h;
    for (int i = 0; i < kHistorySize - 1; ++i)
        h.push(move(i, i));
    EXPECT_EQ(h.position(), 999);
    EXPECT_EQ(h.size(), 999);
    // The thousandth record triggers the reduction, which leaves only itself, at place 0.
    h.push(move(42, 4200));
    EXPECT_EQ(h.position(), 1);
    EXPECT_EQ(h.size(), 1);
    EXPECT_EQ(moveAt(h, 0).slot, 42);
    EXPECT_EQ(h.stepForward(), nullptr);
}

TEST(History, TheReductionCountsTheRecordsKeptNotThePosition) {
    // With the redo tail discarded first, a full count is reached only by records that stay.
    History h;
    for (int i = 0; i < kHistorySize - 1; ++i)
        h.push(move(i, i));
    h.stepBack();
    // The step back and this push replace place 998, so the count stays at 999; only the next push
    // reaches 1000 and reduces.
    h.push(move(500, 5));
    EXPECT_EQ(h.position(), 999);
    h.push(move(501, 5));
    EXPECT_EQ(h.position(), 1);
    EXPECT_EQ(moveAt(h, 0).slot, 501);
}

TEST(History, ClearEmptiesEveryPlace) {
    History h;
    h.push(move(1, 1));
    h.push(move(2, 2));
    h.stepBack();
    // clear also drops the redo tail left by the step back.
    h.clear();
    EXPECT_EQ(h.position(), 0);
    EXPECT_EQ(h.size(), 0);
    EXPECT_EQ(h.stepForward(), nullptr);
    EXPECT_EQ(h.stepBack(), nullptr);
}
