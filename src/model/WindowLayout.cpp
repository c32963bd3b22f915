#include "WindowLayout.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace korvane {

namespace {
using Wide = std::int64_t; // element data comes from files: sums must not overflow
} // namespace

WindowLayout windowLayoutFor(QSize client, std::span<const elProp> elements) {
    WindowLayout layout;
    // The scroll box keeps the designed margins to the client area (708 x 613 holds a scroll
    // box of 705 x 537), whatever the frame and menu bar around it.
    constexpr int kRightMargin = 708 - 705;
    constexpr int kBottomMargin = 613 - 537;
    // A window smaller than the margins leaves empty boxes, never negative sizes.
    layout.scrollBoxWidth = std::max(0, client.width() - kRightMargin);
    layout.scrollBoxHeight = std::max(0, client.height() - kBottomMargin);

    // Running values: an element ending at most 20 pixels inside the current extent does not
    // raise it, so the margin beyond the last edge is 0 to 20 pixels.
    Wide right = 0;
    Wide bottom = 0;
    for (const elProp& e : elements) {
        if (!e.used)
            continue;
        if (right < Wide{e.x} + e.width)
            right = Wide{e.x} + e.width + 20;
        if (bottom < Wide{e.y} + e.height)
            bottom = Wide{e.y} + e.height + 20;
    }
    const Wide boxWidth = std::max(0, layout.scrollBoxWidth - 10);
    const Wide boxHeight = std::max(0, layout.scrollBoxHeight - 10);
    // The image's far edges, its place in the scroll box included, stay ints: the widgets and
    // rectangles that hold it are made of ints.
    const Wide maxWidth = Wide{std::numeric_limits<int>::max()} - layout.imageLeft;
    const Wide maxHeight = Wide{std::numeric_limits<int>::max()} - layout.imageTop;
    layout.imageWidth = static_cast<int>(std::min(std::max(right, boxWidth), maxWidth));
    layout.imageHeight = static_cast<int>(std::min(std::max(bottom, boxHeight), maxHeight));

    // The label keeps its designed place under the scroll box: 8 pixels from either side and
    // 6 pixels below it (8, 543 and 692 wide at the designed size).
    layout.labelWidth = std::max(0, client.width() - 16);
    layout.labelTop = layout.scrollBoxHeight + 6;
    return layout;
}

} // namespace korvane
