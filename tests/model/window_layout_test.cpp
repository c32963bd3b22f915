#include "model/WindowLayout.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace korvane;

namespace {
// An AND gate's box (25 x 40) at x, y; `used` false leaves a free slot with old data.
elProp gate(int x, int y, bool used = true) {
    elProp e;
    e.used = used;
    e.x = x;
    e.y = y;
    e.width = 25;
    e.height = 40;
    return e;
}
} // namespace

TEST(WindowLayout, FollowsTheClientAreaWithTheDesignedMargins) {
    const std::vector<elProp> elements = {gate(10, 10)};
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
    for (const Case& c : cases) {
        const WindowLayout l = windowLayoutFor(c.client, elements);
        EXPECT_EQ(l.scrollBoxWidth, c.boxWidth) << c.client.width();
        EXPECT_EQ(l.scrollBoxHeight, c.boxHeight) << c.client.width();
        EXPECT_EQ(l.imageLeft, 3);
        EXPECT_EQ(l.imageTop, 3);
        EXPECT_EQ(l.imageWidth, c.boxWidth - 10) << c.client.width();
        EXPECT_EQ(l.imageHeight, c.boxHeight - 10) << c.client.width();
        EXPECT_EQ(l.labelWidth, c.labelWidth) << c.client.width();
        EXPECT_EQ(l.labelTop, c.labelTop) << c.client.width();
    }
    EXPECT_EQ(windowLayoutFor({708, 613}, {}), WindowLayout{}) << "the designed window";
}

TEST(WindowLayout, SmallWindowKeepsTheSchematicsExtent) {
    const std::vector<elProp> elements = {
        gate(300, 200),        // ends at 325, 240
        gate(310, 10),         // ends at 335: within 20, no raise
        gate(900, 900, false), // a free slot plays no part
    };
    const WindowLayout l = windowLayoutFor({200, 150}, elements);
    EXPECT_EQ(l.scrollBoxWidth, 197);
    EXPECT_EQ(l.scrollBoxHeight, 74);
    EXPECT_EQ(l.imageWidth, 345);
    EXPECT_EQ(l.imageHeight, 260);
    EXPECT_EQ(l.labelTop, 80);
}

TEST(WindowLayout, MarginDependsOnSlotOrder) {
    // 255 > 245: right 275; then 225 < 275: stays.
    EXPECT_EQ(windowLayoutFor({100, 100}, std::vector{gate(200, 0), gate(230, 0)}).imageWidth, 275);
    EXPECT_EQ(windowLayoutFor({100, 100}, std::vector{gate(230, 0), gate(200, 0)}).imageWidth, 275);
}

TEST(WindowLayout, TinyWindowGivesEmptyBoxesNotNegativeSizes) {
    const WindowLayout l = windowLayoutFor({2, 10}, {});
    EXPECT_EQ(l.scrollBoxWidth, 0);
    EXPECT_EQ(l.scrollBoxHeight, 0);
    EXPECT_EQ(l.imageWidth, 0);
    EXPECT_EQ(l.imageHeight, 0);
    EXPECT_EQ(l.labelWidth, 0);
}

TEST(WindowLayout, FarOffElementsClampTheImageInsteadOfOverflowing) {
    // The image's far edges, its place in the scroll box included, stay within int.
    constexpr int kMax = std::numeric_limits<int>::max();
    const WindowLayout l = windowLayoutFor({708, 613}, std::vector{gate(kMax - 10, kMax)});
    EXPECT_EQ(l.imageWidth, kMax - l.imageLeft);
    EXPECT_EQ(l.imageHeight, kMax - l.imageTop);
    // Just below the limit the margin is kept whole.
    const WindowLayout below = windowLayoutFor({708, 613}, std::vector{gate(kMax - 100, 0)});
    EXPECT_EQ(below.imageWidth, kMax - 100 + 25 + 20);
}
