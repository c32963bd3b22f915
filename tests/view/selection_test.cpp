/*
 * Tests how pointer presses, moves and releases drive hit testing, selection, dragging, the
 * connections editor and the popup flag. The fixture wraps the three pointer entry points so that
 * each test feeds bare coordinates. `FakeUi` records every side effect the tests check, such as
 * enabled actions, hidden balloons, layout changes and refreshes. Drags are checked through the
 * history, where one finished drag leaves exactly one `MoveRecord` holding the start and end
 * positions.
 */
#include "CircuitBuilder.h"
#include "session/StandaloneEditor.h"
#include "support/FakeUi.h"
#include "view/Selection.h"

#include <gtest/gtest.h>

using namespace korvane;

namespace {
// Passed unchanged to every move and release; no test here varies it.
const QPoint kScreen(500, 400);

struct Pointer : ::testing::Test {
    test::FakeUi ui;
    StandaloneEditor s{ui};
    test::CircuitBuilder build{s};

    // A press takes no screen point, unlike move and release.
    void press(int x, int y, MouseButton b = MouseButton::Left) { pointerPressed(s, b, x, y); }
    void move(int x, int y) { pointerMoved(s, x, y, kScreen); }
    void release(int x, int y, MouseButton b = MouseButton::Left) {
        pointerReleased(s, b, x, y, kScreen);
    }
    // No move between press and release, so a click never becomes a drag.
    void click(int x, int y, MouseButton b = MouseButton::Left) {
        press(x, y, b);
        release(x, y, b);
    }
    // Read as the count of history records; each test starts with none.
    int records() const { return s.history.position(); }
};

// Slot 3 covers x 40..65 and y 60..100 inclusive, so (40, 100) and (65, 60) hit it while (39, 60)
// and (66, 60) miss. (55, 80) lies in slots 3 and 1 and gives 1.
TEST_F(Pointer, HitTestIncludesEdgesAndPrefersTheLowestSlot) {
    test::placeElement(s, 3, AndType, {.at = {40, 60}}); // 25 x 40
    test::placeElement(s, 1, AndType, {.at = {50, 70}});
    // Slot 0 covers (46, 66) but is unused, so the hit test skips it and answers 3.
    s.document.edit(test::placeElement(s, 0, AndType, {.at = {45, 65}})).used = false;
    struct Probe {
        int x, y, slot;
    };
    for (const Probe& p : std::vector<Probe>{{40, 60, 3},
                                             {40, 100, 3},
                                             {65, 60, 3},
                                             {39, 60, -1},
                                             {66, 60, -1},
                                             {55, 80, 1},
                                             {75, 110, 1},
                                             {46, 66, 3}})
        EXPECT_EQ(hitTest(s, p.x, p.y), p.slot) << p.x << "," << p.y;
}

TEST_F(Pointer, ClickSelectsAndASecondClickDeselects) {
    test::placeElement(s, 0, AndType, {.at = {40, 60}});
    test::placeElement(s, 1, InputType, {.at = {200, 60}});
    click(50, 70);
    EXPECT_EQ(s.session.selectedIndex, 0);
    EXPECT_TRUE(ui.selectionEnabled);
    click(210, 70);
    EXPECT_EQ(s.session.selectedIndex, 1);
    EXPECT_TRUE(ui.selectionEnabled);
    click(210, 70);
    EXPECT_EQ(s.session.selectedIndex, -1);
    EXPECT_FALSE(ui.selectionEnabled);
    // A double click is two clicks: an unselected element ends unselected.
    click(50, 70);
    click(50, 70);
    EXPECT_EQ(s.session.selectedIndex, -1);
    EXPECT_EQ(records(), 0) << "clicks leave no history";
}

TEST_F(Pointer, ClickOnEmptySpaceDeselects) {
    test::placeElement(s, 0, AndType, {.at = {40, 60}});
    click(50, 70);
    click(300, 300);
    EXPECT_EQ(s.session.selectedIndex, -1);
    EXPECT_FALSE(ui.selectionEnabled);
}

// Pressing at (50, 70) grabs the element 10 pixels right and below its corner at (40, 60). Moving
// to (110, 90) therefore puts the corner at (100, 80).
TEST_F(Pointer, DragKeepsTheGrabOffsetAndLeavesOneMoveRecord) {
    test::placeElement(s, 2, AndType, {.at = {40, 60}});
    click(50, 70); // selected before the drag
    press(50, 70);
    EXPECT_FALSE(ui.showInfoEnabled) << "the hover timer stops";
    // Two presses on the element so far: the click's and the drag's.
    EXPECT_EQ(ui.balloonsHidden, 2) << "at each press on an element";
    move(80, 80);
    move(110, 90);
    EXPECT_EQ(s.elements[2].x, 100);
    EXPECT_EQ(s.elements[2].y, 80);
    release(110, 90);
    EXPECT_EQ(s.session.selectedIndex, -1) << "a drag ends with nothing selected";
    EXPECT_FALSE(ui.selectionEnabled);
    ASSERT_EQ(records(), 1);
    EXPECT_EQ(s.history.at(0), HistoryRecord(MoveRecord{2, {40, 60}, {100, 80}}));
    EXPECT_FALSE(s.session.drag.active);

    click(110, 90); // right after a drag, a click is a click again
    EXPECT_EQ(records(), 1);
    EXPECT_EQ(s.session.selectedIndex, 2);
}

// Even a one-pixel move turns the press into a drag with a record.
TEST_F(Pointer, OnePixelIsADrag) {
    test::placeElement(s, 0, NotType, {.at = {40, 60}});
    press(40, 60);
    move(41, 60);
    release(41, 60);
    EXPECT_EQ(s.elements[0].x, 41);
    ASSERT_EQ(records(), 1);
    EXPECT_EQ(s.history.at(0), HistoryRecord(MoveRecord{0, {40, 60}, {41, 60}}));
}

// The grab offset is (10, 5), so the pointer at (-30, 2) asks for (-40, -3), which is pinned to
// (0, 0).
TEST_F(Pointer, DragIsPinnedAtTheLeftAndTopEdges) {
    test::placeElement(s, 0, NotType, {.at = {40, 60}});
    press(50, 65);
    move(-30, 2);
    release(-30, 2);
    EXPECT_EQ(s.elements[0].x, 0);
    EXPECT_EQ(s.elements[0].y, 0);
    EXPECT_EQ(s.history.at(0), HistoryRecord(MoveRecord{0, {40, 60}, {0, 0}}));
}

// Reaching the box edge changes nothing. Passing it by 40 widens only the image, to the element's
// new x plus its 25-pixel width plus 20.
TEST_F(Pointer, DraggingPastTheScrollBoxGrowsTheImage) {
    ui.frame = QRect(0, 0, 720, 660);
    test::placeElement(s, 0, NotType, {.at = {40, 60}});
    press(40, 60);
    const int boxWidth = ui.windowLayout().scrollBoxWidth;
    move(boxWidth, 100);
    EXPECT_EQ(ui.layoutChanges, 0);
    move(boxWidth + 40, 100);
    EXPECT_EQ(ui.layoutChanges, 1);
    EXPECT_EQ(ui.windowLayout().scrollBoxWidth, boxWidth);
    EXPECT_EQ(ui.windowLayout().imageWidth, boxWidth + 40 + 25 + 20);
    release(boxWidth + 40, 100);
}

// (115, 115) lies in both elements; slot 1 moves 100 pixels and slot 4 stays.
TEST_F(Pointer, OverlappingElementsDragTheLowerSlot) {
    test::placeElement(s, 4, AndType, {.at = {100, 100}});
    test::placeElement(s, 1, AndType, {.at = {110, 110}});
    press(115, 115);
    move(215, 115);
    release(215, 115);
    EXPECT_EQ(s.elements[1].x, 210);
    EXPECT_EQ(s.elements[4].x, 100);
    EXPECT_EQ(std::get<MoveRecord>(s.history.at(0)).slot, 1);
}

// A press on empty space starts no drag. The later release over element 0 still counts as a click
// and selects it.
TEST_F(Pointer, PressOnEmptySpaceThenMoveDragsNothing) {
    test::placeElement(s, 0, AndType, {.at = {100, 100}});
    press(10, 10);
    move(110, 110);
    release(110, 110);
    EXPECT_EQ(s.elements[0].x, 100);
    EXPECT_EQ(records(), 0);
    EXPECT_EQ(s.session.selectedIndex, 0) << "the release over the element is a click";
}

// While the editor shows, a click retargets it and selects nothing. Clicking the same element
// again triggers no second refresh.
TEST_F(Pointer, WhileTheConnectionsEditorShowsAClickRetargetsIt) {
    test::placeElement(s, 0, AndType, {.at = {40, 60}});
    test::placeElement(s, 1, AndType, {.at = {200, 60}});
    ui.editorShowing = true;
    s.session.connectionsElement = 0;
    click(210, 70);
    EXPECT_EQ(s.session.connectionsElement, 1);
    EXPECT_EQ(ui.refreshCount, 1);
    EXPECT_EQ(s.session.selectedIndex, -1);
    click(210, 70); // the same element again: nothing to refresh
    EXPECT_EQ(ui.refreshCount, 1);
    EXPECT_EQ(s.session.selectedIndex, -1);
}

TEST_F(Pointer, RightClickNeverChangesTheSelection) {
    test::placeElement(s, 0, AndType, {.at = {40, 60}});
    test::placeElement(s, 1, AndType, {.at = {200, 60}});
    click(50, 70);
    click(210, 70, MouseButton::Right);
    EXPECT_EQ(s.session.selectedIndex, 0);
    click(400, 400, MouseButton::Right);
    EXPECT_EQ(s.session.selectedIndex, 0);
    EXPECT_TRUE(ui.selectionEnabled);
}

// The flag is cleared for each button, even on empty space.
TEST_F(Pointer, EveryPressClosesThePopupState) {
    for (MouseButton b : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
        s.session.popupOpen = true;
        press(300, 300, b);
        EXPECT_FALSE(s.session.popupOpen);
    }
}

} // namespace
