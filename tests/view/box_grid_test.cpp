#include "view/paint/BoxGrid.h"

#include <gtest/gtest.h>
#include <random>

using namespace korvane;

// Against a test of every box: every tag whose box meets the clip is found, ascending and
// once, for small and huge boxes, far corners and clips outside the grid.
TEST(BoxGrid, FindsEveryBoxThatMeetsASmallClip) {
    std::mt19937 rng(7);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    BoxGrid grid;
    std::vector<std::pair<int, BoxGrid::Box>> boxes;
    for (int tag = 0; tag < 300; ++tag)
        for (int k = 0, parts = 1 + pick(3); k < parts; ++k) {
            const BoxGrid::Wide x = pick(2000) - 200, y = pick(1500) - 200;
            const BoxGrid::Wide w = pick(10) == 0 ? pick(3000) : pick(40);
            const BoxGrid::Wide h = pick(10) == 0 ? pick(3000) : pick(40);
            boxes.push_back({tag, {x, y, x + w, y + h}});
            grid.add(tag, boxes.back().second);
        }
    std::vector<int> found;
    for (int n = 0; n < 400; ++n) {
        const QRect clip(pick(2600) - 300, pick(2000) - 300, 1 + pick(60), 1 + pick(60));
        std::vector<int> expected;
        for (const auto& [tag, b] : boxes)
            if (b.left <= clip.right() && b.right >= clip.left() && b.top <= clip.bottom() &&
                b.bottom >= clip.top() && (expected.empty() || expected.back() != tag))
                expected.push_back(tag);
        ASSERT_TRUE(grid.near(clip, found));
        for (size_t k = 1; k < found.size(); ++k)
            ASSERT_LT(found[k - 1], found[k]);
        for (int tag : expected)
            ASSERT_TRUE(std::binary_search(found.begin(), found.end(), tag))
                << "tag " << tag << " at clip " << clip.x() << "," << clip.y();
    }
    // A clip over much of the grid: testing every box is left to the caller.
    EXPECT_FALSE(grid.near(QRect(-300, -300, 5000, 5000), found));
    EXPECT_TRUE(found.empty());
    // Coordinates far beyond any view, as damaged files give them.
    BoxGrid far;
    far.add(0, {0, 0, 5, 5});
    far.add(1, {BoxGrid::Wide{1} << 40, 0, (BoxGrid::Wide{1} << 40) + 5, 5});
    ASSERT_TRUE(far.near(QRect(0, 0, 10, 10), found));
    EXPECT_EQ(found, std::vector<int>{0});
    BoxGrid empty;
    EXPECT_TRUE(empty.near(QRect(0, 0, 10, 10), found));
    EXPECT_TRUE(found.empty());
}
