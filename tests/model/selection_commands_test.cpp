/*
 * Checks that EnableSelectionCommands passes its flag to the UI. Turning the commands off also
 * clears the selected index to -1, while turning them on keeps it.
 */
#include "session/StandaloneEditor.h"
#include "support/FakeUi.h"

#include <gtest/gtest.h>

using namespace korvane;

namespace {
struct SelectionCommands : ::testing::Test {
    test::FakeUi ui;
    StandaloneEditor s{ui};
};
} // namespace

TEST_F(SelectionCommands, SelectionCommandsFollowTheFlag) {
    s.session.selectedIndex = 4;
    s.EnableSelectionCommands(true);
    EXPECT_TRUE(ui.selectionEnabled);
    EXPECT_EQ(s.session.selectedIndex, 4);
    s.EnableSelectionCommands(false);
    EXPECT_FALSE(ui.selectionEnabled);
    EXPECT_EQ(s.session.selectedIndex, -1);
}
