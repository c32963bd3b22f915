#include "model/State.h"
#include "support/FakeUi.h"

#include <gtest/gtest.h>

using namespace korvane;

namespace {
struct SelectionCommands : ::testing::Test {
    test::FakeUi ui;
    State s{ui};
};
} // namespace

TEST_F(SelectionCommands, SelectionCommandsFollowTheFlag) {
    s.selectedIndex = 4;
    s.EnableSelectionCommands(true);
    EXPECT_TRUE(ui.selectionEnabled);
    EXPECT_EQ(s.selectedIndex, 4);
    s.EnableSelectionCommands(false);
    EXPECT_FALSE(ui.selectionEnabled);
    EXPECT_EQ(s.selectedIndex, -1);
}
