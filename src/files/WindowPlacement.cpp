#include "WindowPlacement.h"

#include <algorithm>
#include <cstdint>

namespace korvane {

namespace {
using Wide = std::int64_t; // stored values may be anything: no sum may overflow

struct Box {
    Wide left, top, width, height;
    Wide right() const { return left + width; } // exclusive
    Wide bottom() const { return top + height; }
};

Box boxOf(const QRect& r) {
    return {r.left(), r.top(), r.width(), r.height()};
}

Wide overlap(const Box& a, const Box& b) {
    const Wide w = std::min(a.right(), b.right()) - std::max(a.left, b.left);
    const Wide h = std::min(a.bottom(), b.bottom()) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

// The screen holding the largest part of the window; the primary when none holds any.
const QRect& holdingScreen(const Box& window, const QList<QRect>& screens) {
    qsizetype best = 0;
    Wide bestArea = 0;
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const Wide area = overlap(window, boxOf(screens.at(i)));
        if (area > bestArea) {
            best = i;
            bestArea = area;
        }
    }
    return screens.at(best);
}

Wide clampInto(Wide start, Wide length, Wide areaStart, Wide areaLength) {
    return std::clamp(start, areaStart, std::max(areaStart, areaStart + areaLength - length));
}

void moveInto(Box& window, const QRect& screen) {
    window.left = clampInto(window.left, window.width, screen.left(), screen.width());
    window.top = clampInto(window.top, window.height, screen.top(), screen.height());
}

// Lowers the size to the screen's; a window made as large as the screen is moved onto it.
void fitSize(Box& window, const QRect& screen) {
    const Wide width = std::min<Wide>(window.width, std::max(screen.width(), kMinimumWindowWidth));
    const Wide height =
        std::min<Wide>(window.height, std::max(screen.height(), kMinimumWindowHeight));
    if (width == window.width && height == window.height)
        return;
    window.width = width;
    window.height = height;
    moveInto(window, screen);
}

Wide titleGrip(const Box& window) {
    return std::min<Wide>(window.width, kTitleBarGrip);
}

bool titleGraspableOn(const Box& window, const QRect& screen) {
    const Box s = boxOf(screen);
    const Wide across = std::min(window.right(), s.right()) - std::max(window.left, s.left);
    return window.top >= s.top && window.top + kTitleBarHeight <= s.bottom() &&
           across >= titleGrip(window);
}

// Moves the window the least that puts its title bar's top edge and grip on the screen.
void makeTitleGraspable(Box& window, const QRect& screen) {
    const Box s = boxOf(screen);
    const Wide grip = titleGrip(window);
    const Wide leftmost = s.left - window.width + grip;
    window.left = std::clamp(window.left, leftmost, std::max(leftmost, s.right() - grip));
    window.top = clampInto(window.top, kTitleBarHeight, s.top, s.height);
}
} // namespace

QRect usableWindowGeometry(int left, int top, int width, int height, const QList<QRect>& screens) {
    Box window{left, top, std::max(width, kMinimumWindowWidth),
               std::max(height, kMinimumWindowHeight)};
    if (!screens.isEmpty()) {
        fitSize(window, holdingScreen(window, screens));
        Wide mostVisible = 0;
        for (const QRect& screen : screens)
            mostVisible = std::max(mostVisible, overlap(window, boxOf(screen)));
        if (2 * mostVisible < window.width * window.height) {
            const QRect& primary = screens.constFirst();
            fitSize(window, primary);
            moveInto(window, primary);
        }
        const bool graspable = std::any_of(screens.begin(), screens.end(), [&](const QRect& s) {
            return titleGraspableOn(window, s);
        });
        if (!graspable)
            makeTitleGraspable(window, holdingScreen(window, screens));
    }
    // Far away positions on a screen-less system are kept within the coordinate range.
    const auto toInt = [](Wide v) {
        return static_cast<int>(std::clamp<Wide>(v, -1000000, 1000000));
    };
    return {toInt(window.left), toInt(window.top), toInt(window.width), toInt(window.height)};
}

std::optional<QRect> firstStartGeometry(QSize designed, const QList<QRect>& screens) {
    if (screens.isEmpty())
        return std::nullopt;
    const QRect& area = screens.constFirst();
    if (designed.width() <= area.width() && designed.height() <= area.height())
        return std::nullopt;
    const int width = std::min(designed.width(), std::max(area.width(), kMinimumWindowWidth));
    const int height = std::min(designed.height(), std::max(area.height(), kMinimumWindowHeight));
    // A screen smaller than the minimum keeps the window's top-left corner in sight.
    return QRect(area.left() + std::max(0, (area.width() - width) / 2),
                 area.top() + std::max(0, (area.height() - height) / 2), width, height);
}

} // namespace korvane
