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
    EXPECT_EQ(25.0 * (1.0 + 0.2), 30.0) << "a double product would round up";
    EXPECT_EQ(truncatedProduct(25, 1.0 + 0.2), 29);
    EXPECT_EQ(truncatedProduct(40, 1.0), 40);
    EXPECT_EQ(truncatedProduct(25, 0.0), 0);
    EXPECT_EQ(truncatedProduct(40, 18.0), 720);
}

TEST_F(Zoom, ZoomingOutAtTheLimitStillResetsCaptionAndSizes) {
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
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    StepScale(s, true);
    EXPECT_EQ(ui.caption, "1,2");
    steps(2);
    EXPECT_EQ(ui.caption, "1,6");
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(scaleCaption(1.7999999999999998), "1.8");
    EXPECT_EQ(scaleCaption(18.0), "18");
    QLocale::setDefault(before);
}

TEST_F(Zoom, ElementsGrowAboutTheirCornersAndNeverMove) {
    test::placeElement(s, 0, InputType, {.at = {100, 100}});
    test::placeElement(s, 1, AndType, {.at = {125, 100}}); // touches the input's right edge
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
        s.session.layout.scrollBoxWidth - 50 - 29; // ends exactly at the limit after the step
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

struct Resize : Zoom {};

TEST_F(Resize, FollowsTheClientAreaWithTheDesignedMargins) {
    test::placeElement(s, 0, AndType, {.at = {10, 10}});
    struct Case {
        QSize client;
        int boxWidth, boxHeight, labelWidth, labelTop;
    };
    const std::vector<Case> cases = {
        {{708, 613}, 705, 537, 692, 543}, // the designed client area: the designed layout
        {{1000, 800}, 997, 724, 984, 730},
        {{709, 614}, 706, 538, 693, 544}, // one pixel more: one pixel more, no jump
        {{400, 300}, 397, 224, 384, 230},
    };
    int changes = 0;
    for (const Case& c : cases) {
        ui.client = c.client;
        ui.frame = QRect(5, 5, 3000, 3000); // the outer size plays no part
        layoutWindow(s);
        EXPECT_EQ(s.session.layout.scrollBoxWidth, c.boxWidth) << c.client.width();
        EXPECT_EQ(s.session.layout.scrollBoxHeight, c.boxHeight) << c.client.width();
        EXPECT_EQ(s.session.layout.imageWidth, c.boxWidth - 10) << c.client.width();
        EXPECT_EQ(s.session.layout.imageHeight, c.boxHeight - 10) << c.client.width();
        EXPECT_EQ(s.session.layout.labelWidth, c.labelWidth) << c.client.width();
        EXPECT_EQ(s.session.layout.labelTop, c.labelTop) << c.client.width();
        EXPECT_EQ(ui.layoutChanges, ++changes);
    }
}

TEST_F(Resize, SmallWindowKeepsTheSchematicsExtent) {
    ui.client = QSize(200, 150);
    test::placeElement(s, 0, AndType, {.at = {300, 200}}); // ends at 325, 240
    test::placeElement(s, 1, AndType, {.at = {310, 10}});  // ends at 335: within 20, no raise
    s.document.edit(test::placeElement(s, 2, AndType, {.at = {900, 900}})).used = false;
    layoutWindow(s);
    EXPECT_EQ(s.session.layout.scrollBoxWidth, 197);
    EXPECT_EQ(s.session.layout.scrollBoxHeight, 74);
    EXPECT_EQ(s.session.layout.imageWidth, 345);
    EXPECT_EQ(s.session.layout.imageHeight, 260);
    EXPECT_EQ(s.session.layout.labelTop, 80);
}

TEST_F(Resize, MarginDependsOnSlotOrder) {
    ui.client = QSize(100, 100);
    test::placeElement(s, 0, AndType, {.at = {200, 0}}); // right 245
    test::placeElement(s, 1, AndType, {.at = {230, 0}}); // 255 > 245: right 275
    layoutWindow(s);
    EXPECT_EQ(s.session.layout.imageWidth, 275);
    test::placeElement(s, 0, AndType, {.at = {230, 0}}); // right 275
    test::placeElement(s, 1, AndType, {.at = {200, 0}}); // 225 < 275: stays
    layoutWindow(s);
    EXPECT_EQ(s.session.layout.imageWidth, 275);
}

TEST_F(Resize, TinyWindowGivesEmptyBoxesNotNegativeSizes) {
    ui.client = QSize(2, 10);
    layoutWindow(s);
    EXPECT_EQ(s.session.layout.scrollBoxWidth, 0);
    EXPECT_EQ(s.session.layout.scrollBoxHeight, 0);
    EXPECT_EQ(s.session.layout.imageWidth, 0);
    EXPECT_EQ(s.session.layout.imageHeight, 0);
    EXPECT_EQ(s.session.layout.labelWidth, 0);
}

} // namespace
