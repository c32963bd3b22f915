/*
 * Tests the right-click menu: which element's menu a release opens and at which screen point, that
 * the last-menu id and the selection survive it, and that a shown menu turns off hover balloons
 * until a command runs or the next press comes. Each test drives a StandaloneEditor whose calls to
 * the user side land in a FakeUi, and reads them back as popups, positions and flags.
 */
#include "model/AddElements.h"
#include "session/StandaloneEditor.h"
#include "support/FakeUi.h"
#include "view/ContextMenu.h"
#include "view/Selection.h"

#include <gtest/gtest.h>

using namespace korvane;

namespace {
struct ContextMenu : ::testing::Test {
    test::FakeUi ui;
    StandaloneEditor s{ui};

    // Returns the slot the new element took.
    int add(AddKind kind) { return addElement(s, kind); }
};
} // namespace

TEST_F(ContextMenu, RightClickOnEmptySpaceKeepsTheLastElementAndTheSelection) {
    add(AddKind::Input); // at 322, 238 with the pointer outside the window
    s.session.contextMenuId = 7;
    s.session.selectedIndex = 0;
    // Window point 5, 5 lies far from the input at 322, 238, so the empty-space menu opens and
    // contextMenuId keeps its earlier 7.
    openContextMenu(s, 5, 5, QPoint(40, 50));
    ASSERT_EQ(ui.popups.size(), 1u);
    EXPECT_EQ(ui.popups[0], -1); // the empty-space menu
    EXPECT_EQ(ui.popupPositions[0], QPoint(40, 50));
    EXPECT_EQ(s.session.contextMenuId, 7);
    EXPECT_EQ(s.session.selectedIndex, 0);
}

TEST_F(ContextMenu, PoppingUpSuppressesHoverInformationUntilACommand) {
    contextMenuAboutToShow(s);
    EXPECT_TRUE(s.session.popupOpen);
    EXPECT_FALSE(ui.showInfoEnabled);
    EXPECT_EQ(ui.balloonsHidden, 1);
    contextCommandDone(s);
    EXPECT_FALSE(s.session.popupOpen);
}

TEST_F(ContextMenu, RightClickOnAnElementOpensItsMenuAndKeepsTheSelection) {
    const int low = add(AddKind::Input);
    const int high = add(AddKind::And2);
    s.document.edit(low).x = 10;
    s.document.edit(low).y = 10; // 25 x 25
    s.document.edit(high).x = 20;
    s.document.edit(high).y = 20; // 25 x 40, overlapping the input point
    s.session.selectedIndex = high;
    s.EnableSelectionCommands(true);

    // The input spans 10..35 on both axes and the AND spans 20..45 across by 20..60 down, so 30,
    // 30 hits both.
    pointerReleased(s, MouseButton::Right, 30, 30, QPoint(300, 400));
    ASSERT_EQ(ui.popups.size(), 1u);
    EXPECT_EQ(s.session.contextMenuId, low); // the lower slot wins where elements overlap
    EXPECT_EQ(ui.popups[0], low);
    EXPECT_EQ(ui.popupPositions[0], QPoint(300, 400));

    // X 40 is past the input's right edge at 35, which leaves only the AND.
    pointerReleased(s, MouseButton::Right, 40, 58, QPoint(0, 0));
    EXPECT_EQ(s.session.contextMenuId, high);
    EXPECT_EQ(ui.popups[1], high);
    EXPECT_EQ(s.session.selectedIndex, high);
    EXPECT_TRUE(ui.selectionEnabled);
}

TEST_F(ContextMenu, AnOpenedMenuSuppressesHoverUntilTheNextPress) {
    const int in = add(AddKind::Input);
    s.document.edit(in).x = 10;
    s.document.edit(in).y = 10;
    contextMenuAboutToShow(s); // then dismissed with Escape: no tag runs
    pointerMoved(s, 20, 20, QPoint(120, 120));
    EXPECT_FALSE(ui.showInfoEnabled);
    EXPECT_TRUE(ui.balloons.empty());

    // Any press clears popupOpen, even one over empty space.
    pointerPressed(s, MouseButton::Right, 200, 200);
    EXPECT_FALSE(s.session.popupOpen);
}
