/*
 * Tests zooming. StepScale moves the session scale by 0.2 per step, clamped at 1.0 below and 18.0
 * above. Each step recomputes point and gate sizes as truncated products, resizes elements in
 * place without moving them, and writes the caption in the current locale. The image is laid out
 * again only when an element comes near the scroll box edge. Further tests cover the menu and
 * wheel entry points, the connection style items, and when a window-less editor lays out its
 * client area.
 */
#include "CircuitBuilder.h"
#include "session/StandaloneEditor.h"
#include "support/FakeUi.h"
#include "view/Zoom.h"
#include "view/paint/SchemePainter.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace korvane;

namespace {
struct Zoom : ::testing::Test {
    test::FakeUi ui;
    StandaloneEditor s{ui};
    test::CircuitBuilder build{s};

    // Applies n zoom steps in one direction; zero or negative n does nothing.
    void steps(int n, bool in = true) {
        for (int i = 0; i < n; ++i)
            StepScale(s, in);
    }
};

TEST_F(Zoom, RepeatedStepsGiveTheSizeTable) {
    struct Row {
        int steps;
        double scale;
        int point, gateHeight, font;
    };
    // Scales add up in doubles, so three steps give 1.5999999999999999 rather than 1.6. Sizes
    // truncate: 40 * 1.2 gives 47, and the font goes from 8 to 9. At 86 steps the scale reaches
    // 18.0, and 90 steps change nothing more.
    const std::vector<Row> table = {
        {0, 1.0, 25, 40, 8},
        {1, 1.0 + 0.2, 29, 47, 9},
        {2, 1.0 + 0.2 + 0.2, 34, 55, 11},
        {3, 1.5999999999999999, 39, 63, 12},
        {4, 1.7999999999999998, 44, 71, 14},
        {5, 1.9999999999999998, 49, 79, 15},
        {86, 18.0, 450, 720, 144},
        {90, 18.0, 450, 720, 144},
    };
    // Rows are cumulative: done counts the steps already applied, so each row applies only the
    // difference.
    int done = 0;
    for (const Row& row : table) {
        steps(row.steps - done);
        done = row.steps;
        SCOPED_TRACE(row.steps);
        EXPECT_EQ(s.session.scale, row.scale);
        EXPECT_EQ(s.session.pointWidth, row.point);
        EXPECT_EQ(s.session.pointHeight, row.point);
        EXPECT_EQ(s.session.gateWidth, row.point);
        EXPECT_EQ(s.session.gateHeight, row.gateHeight);
        EXPECT_EQ(schemeFont(s.session.scale).pointSize(), row.font);
    }
}

TEST_F(Zoom, ExactProductIsTruncatedNotRounded) {
    // The double stored for 1.2 is a little below 1.2, so 25 times it is just under 30. The double
    // multiplication rounds that to 30, while truncatedProduct keeps 29.
    EXPECT_EQ(25.0 * (1.0 + 0.2), 30.0) << "a double product would round up";
    EXPECT_EQ(truncatedProduct(25, 1.0 + 0.2), 29);
    EXPECT_EQ(truncatedProduct(40, 1.0), 40);
    EXPECT_EQ(truncatedProduct(25, 0.0), 0);
    EXPECT_EQ(truncatedProduct(40, 18.0), 720);
}

TEST_F(Zoom, ZoomingOutAtTheLimitStillResetsCaptionAndSizes) {
    // Sizes are set to 3 and the element's width to 99. Zooming out at the 1.0 limit must still
    // restore 25 and 40 and set the caption.
    s.session.pointWidth = s.session.pointHeight = s.session.gateWidth = s.session.gateHeight = 3;
    s.document.edit(test::placeElement(s, 0, AndType, {.at = {10, 10}})).width = 99;
    StepScale(s, false);
    EXPECT_EQ(s.session.scale, 1.0);
    EXPECT_EQ(ui.caption, "1");
    EXPECT_EQ(s.session.caption, "1");
    EXPECT_EQ(s.session.pointWidth, 25);
    EXPECT_EQ(s.session.gateHeight, 40);
    EXPECT_EQ(s.elements[0].width, 25);
}

TEST_F(Zoom, CaptionIsTheScaleInTheUsersLocale) {
    const QLocale before;
    // The Russian locale writes the decimal comma; the saved default is restored at the end so
    // later tests see the original locale.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    StepScale(s, true);
    EXPECT_EQ(ui.caption, "1,2");
    steps(2);
    EXPECT_EQ(ui.caption, "1,6");
    QLocale::setDefault(QLocale::c());
    // The caption shows the shortest form, so the accumulated 1.7999999999999998 prints as 1.8 and
    // 18.0 as 18.
    EXPECT_EQ(scaleCaption(1.7999999999999998), "1.8");
    EXPECT_EQ(scaleCaption(18.0), "18");
    QLocale::setDefault(before);
}

TEST_F(Zoom, ElementsGrowAboutTheirCornersAndNeverMove) {
    test::placeElement(s, 0, InputType, {.at = {100, 100}});
    test::placeElement(s, 1, AndType, {.at = {125, 100}}); // touches the input's right edge
    // Slot 2 is marked unused after placing, so a step must leave its width at 25.
    s.document.edit(test::placeElement(s, 2, OutputType, {.at = {5, 5}})).used = false;
    StepScale(s, true);
    EXPECT_EQ(s.elements[0].x, 100);
    EXPECT_EQ(s.elements[0].width, 29);
    EXPECT_EQ(s.elements[0].height, 29);
    EXPECT_EQ(s.elements[1].x, 125);
    EXPECT_EQ(s.elements[1].height, 47);
    EXPECT_GT(s.elements[0].x + s.elements[0].width, s.elements[1].x) << "now they overlap";
    EXPECT_EQ(s.elements[2].width, 25) << "free slots keep their data";
}

TEST_F(Zoom, ImageGrowsOnlyWhenAnElementNearsTheScrollBoxEdge) {
    test::placeElement(s, 0, AndType, {.at = {100, 100}});
    StepScale(s, true);
    EXPECT_EQ(ui.layoutChanges, 0);
    s.document.edit(0).x =
        ui.windowLayout().scrollBoxWidth - 50 - 29; // ends exactly at the limit after the step
    // Zooming out and back in keeps the width at 29 with the right edge exactly at the limit,
    // which still causes no layout change; one pixel more does.
    StepScale(s, false);
    StepScale(s, true);
    EXPECT_EQ(ui.layoutChanges, 0);
    s.document.edit(0).x += 1;
    StepScale(s, true);
    EXPECT_EQ(ui.layoutChanges, 1);
}

TEST_F(Zoom, MenuItemsAndWheel) {
    zoomIn(s);
    EXPECT_EQ(s.session.gateWidth, 29);
    zoomOut(s);
    EXPECT_EQ(s.session.gateWidth, 25);

    mouseWheelUp(s);
    EXPECT_EQ(s.session.scale, 1.0) << "no zoom without Ctrl";
    s.session.ctrlDown = true;
    mouseWheelUp(s);
    mouseWheelUp(s);
    mouseWheelDown(s);
    // The expected value is built by the same sequence of additions and subtraction as the
    // session's scale, so it matches exactly.
    EXPECT_EQ(s.session.scale, 1.0 + 0.2 + 0.2 - 0.2);
    s.session.ctrlDown = false;
    mouseWheelDown(s);
    EXPECT_EQ(s.session.gateWidth, 29);
}

TEST_F(Zoom, WiringStyleItems) {
    setConnectionStyle(s, 1);
    EXPECT_EQ(s.session.connectionStyle, 1);
    setConnectionStyle(s, 2);
    EXPECT_EQ(s.session.connectionStyle, 2);
}

// Reuses the Zoom fixture under its own test name.
struct Resize : Zoom {};

// The arithmetic is windowLayoutFor's (tests/model/window_layout_test.cpp); here the moments:
// a window-less program lays out its client area when asked, and only then.
TEST_F(Resize, WindowlessLayoutFollowsTheClientAreaWhenAsked) {
    test::placeElement(s, 0, AndType, {.at = {10, 10}});
    EXPECT_EQ(ui.windowLayout(), WindowLayout{}) << "the designed window before any request";
    ui.client = QSize(400, 300);
    ui.frame = QRect(5, 5, 3000, 3000);                    // the outer size plays no part
    test::placeElement(s, 1, AndType, {.at = {600, 500}}); // ends at 625, 540
    EXPECT_EQ(ui.windowLayout(), WindowLayout{}) << "nothing moves until asked";

    s.layoutWindow();
    EXPECT_EQ(ui.layoutChanges, 1);
    const WindowLayout asked = ui.windowLayout();
    EXPECT_EQ(asked, windowLayoutFor(QSize(400, 300), s.elements));
    // The scroll box is 3 narrower than the 400-wide client area. The image reaches 20 past the
    // farthest element end, 625 and 540.
    EXPECT_EQ(asked.scrollBoxWidth, 397);
    EXPECT_EQ(asked.imageWidth, 645);
    EXPECT_EQ(asked.imageHeight, 560);

    ui.client = QSize(1000, 800);
    s.document.edit(1).used = false;
    EXPECT_EQ(ui.windowLayout(), asked) << "the image keeps its size between requests";
    s.layoutWindow();
    EXPECT_EQ(ui.layoutChanges, 2);
    // With slot 1 unused, the image follows the new 1000-wide client area instead of that element.
    EXPECT_EQ(ui.windowLayout().imageWidth, 997 - 10);
    EXPECT_EQ(ui.windowLayout().labelTop, 730);
}

} // namespace
