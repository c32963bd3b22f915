/*
 * Checks how stored window geometry is made usable. usableWindowGeometry fits a rectangle read
 * from settings onto the available screen areas and enforces a minimum size. firstStartGeometry
 * decides whether the designed size can be left to the window manager or must be cut down and
 * placed on the primary screen. Each test runs a table of cases through one function and passes
 * the case's text to the failure message.
 */
#include "files/WindowPlacement.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>

using namespace korvane;

namespace {
// Extreme inputs whose sums, such as position plus size, would overflow int if added directly.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
} // namespace

TEST(WindowPlacement, StoredGeometryIsClampedOntoTheScreens) {
    // A primary screen with a task bar at the bottom, a smaller one to its right.
    const QList<QRect> screens = {QRect(0, 0, 1920, 1040), QRect(1920, 200, 1280, 1024)};
    // The expectations show a 320x240 floor on the size and a cap at the screen holding the
    // window. They also show a window that is more than half off a screen being pulled back. For
    // example, left -400 with width 800 keeps exactly half visible and stays, while -401 moves to
    // 0.
    const struct {
        const char* what;
        int left, top, width, height; // as read
        QRect shown;
    } cases[] = {
        {"usable as stored", 100, 50, 800, 600, {100, 50, 800, 600}},
        {"0x0", 100, 50, 0, 0, {100, 50, 320, 240}},
        {"negative size", 100, 50, -100, -100, {100, 50, 320, 240}},
        {"one pixel", 100, 50, 1, 1, {100, 50, 320, 240}},
        {"giant", 0, 0, 100000, 100000, {0, 0, 1920, 1040}},
        {"giant on the second screen", 2000, 300, 100000, 100000, {1920, 200, 1280, 1024}},
        {"far up and left", -5000, -5000, 800, 600, {0, 0, 800, 600}},
        {"far down and right", 50000, 50000, 800, 600, {1120, 440, 800, 600}},
        {"half off the left edge stays", -400, 100, 800, 600, {-400, 100, 800, 600}},
        {"mostly off the left edge", -401, 100, 800, 600, {0, 100, 800, 600}},
        {"mostly below the primary", 100, 800, 800, 600, {100, 440, 800, 600}},
        {"across both screens", 1500, 300, 800, 600, {1500, 300, 800, 600}},
        {"in the gap above the second screen", 2000, -500, 800, 600, {1120, 0, 800, 600}},
        {"stored under Wayland: title bar above the screen", -3, -30, 720, 660, {-3, 0, 720, 660}},
        {"top edge one pixel above the screen", 100, -1, 800, 600, {100, 0, 800, 600}},
        {"title bar in the gap above screen 2", 2000, 100, 800, 600, {2000, 200, 800, 600}},
        {"title above screen 2, grip on the primary", 1700, 100, 800, 600, {1700, 100, 800, 600}},
        {"extreme values", kMin, kMax, kMax, kMin, {0, 800, 1920, 240}},
        {"extreme size", kMax, kMax, kMax, kMax, {0, 0, 1920, 1040}},
    };
    // Far down and right: 50000 is pulled back to 1920 - 800 = 1120 and 1040 - 600 = 440, the
    // primary's right and bottom edges.
    for (const auto& c : cases)
        EXPECT_EQ(usableWindowGeometry(c.left, c.top, c.width, c.height, screens), c.shown)
            << c.what;
}

TEST(WindowPlacement, WithoutScreensOnlyTheMinimumSizeApplies) {
    // With no screens only the 320x240 floor applies, per dimension, so width 0 becomes 320 while
    // height 100000 is kept.
    EXPECT_EQ(usableWindowGeometry(-5000, 7000, 0, 100000, {}), QRect(-5000, 7000, 320, 100000));
    // Even without screens, extreme positions and sizes are held within plus or minus 1000000.
    EXPECT_EQ(usableWindowGeometry(kMin, kMax, kMax, kMax, {}),
              QRect(-1000000, 1000000, 1000000, 1000000));
}

TEST(WindowPlacement, FirstStartFitsTheDesignedWindowOnThePrimaryScreen) {
    // A dimension too big for the primary's area is cut to that area and the window is centred
    // along the other one. At 853x533 the width gives x = (853 - 708) / 2 = 72, and a panel offset
    // of 27 is kept as y.
    const QSize designed(708, 632);
    const struct {
        const char* what;
        QList<QRect> screens; // available areas, the primary first
        std::optional<QRect> shown;
    } cases[] = {
        {"fits: the window manager places it", {{0, 0, 1920, 1040}}, std::nullopt},
        {"fits exactly", {{0, 0, 708, 632}}, std::nullopt},
        {"1280x800 at 150 %", {{0, 0, 853, 533}}, QRect(72, 0, 708, 533)},
        {"below a panel", {{0, 27, 1280, 573}}, QRect(286, 27, 708, 573)},
        {"too narrow", {{0, 0, 640, 1000}}, QRect(0, 184, 640, 632)},
        {"only the primary counts",
         {{0, 0, 853, 533}, {853, 0, 1920, 1040}},
         QRect(72, 0, 708, 533)},
        {"smaller than the minimum", {{0, 0, 300, 200}}, QRect(0, 0, 320, 240)},
        {"no screen", {}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(firstStartGeometry(designed, c.screens), c.shown) << c.what;
}
