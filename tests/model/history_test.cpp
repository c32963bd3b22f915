/*
 * Tests the raw undo history kept in State. PushHistory stores a record and its slot at historyPos
 * and advances it, while ClearHistory and EnableSelectionCommands reset shared fields.
 */
#include "model/State.h"
#include "support/FakeUi.h"

#include <gtest/gtest.h>

using namespace korvane;

namespace {
struct History : ::testing::Test {
    test::FakeUi ui;
    State s{ui};
};
} // namespace

TEST_F(History, BareWordGetsOpeningBracketAndFullRecordIsKept) {
    // A bare command word gets "<" appended; a record that already carries its bracket is stored
    // as given.
    s.PushHistory("add", 3);
    s.PushHistory("moved<1;2;3;4>", 5);
    EXPECT_EQ(s.history[0], "add<");
    EXPECT_EQ(s.historySlots[0], 3);
    EXPECT_EQ(s.history[1], "moved<1;2;3;4>");
    EXPECT_EQ(s.historySlots[1], 5);
    EXPECT_EQ(s.historyPos, 2);
}

TEST_F(History, PushAfterUndoDiscardsTheRedoTail) {
    s.PushHistory("a<", -1);
    s.PushHistory("b<", -1);
    s.PushHistory("c<", -1);
    // Moving historyPos back simulates undo, and the next push overwrites at that point and clears
    // every later place.
    s.historyPos -= 2; // two undo steps
    s.PushHistory("d<", -1);
    EXPECT_EQ(s.historyPos, 2);
    EXPECT_EQ(s.history[1], "d<");
    for (int i = 2; i < kHistorySize; ++i)
        ASSERT_TRUE(s.history[i].isEmpty()) << i;
}

TEST_F(History, ThousandthPushLeavesOnlyTheNewestRecord) {
    // Fills all but the last of kHistorySize places, so position 999 here means kHistorySize is
    // 1000.
    for (int i = 0; i < kHistorySize - 1; ++i)
        s.PushHistory(QStringLiteral("r<%1>").arg(i), i);
    EXPECT_EQ(s.historyPos, 999);
    // The push that would take the last place clears the history instead and keeps only itself, at
    // index 0.
    s.PushHistory("newest<>", 42);
    EXPECT_EQ(s.historyPos, 1);
    EXPECT_EQ(s.history[0], "newest<>");
    EXPECT_EQ(s.historySlots[0], 42);
    for (int i = 1; i < kHistorySize; ++i)
        ASSERT_TRUE(s.history[i].isEmpty()) << i;
}

TEST_F(History, ClearHistoryEmptiesEveryPlace) {
    s.PushHistory("a<", 1);
    s.PushHistory("b<", 2);
    s.ClearHistory();
    EXPECT_EQ(s.historyPos, 0);
    EXPECT_TRUE(s.history[0].isEmpty());
    EXPECT_TRUE(s.history[1].isEmpty());
}

TEST_F(History, SelectionCommandsFollowTheFlag) {
    s.selectedIndex = 4;
    s.EnableSelectionCommands(true);
    EXPECT_TRUE(ui.selectionEnabled);
    EXPECT_EQ(s.selectedIndex, 4);
    // Disabling the commands also drops the selection to -1.
    s.EnableSelectionCommands(false);
    EXPECT_FALSE(ui.selectionEnabled);
    EXPECT_EQ(s.selectedIndex, -1);
}
