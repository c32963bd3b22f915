#include "Zoom.h"

#include "model/State.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace korvane {

namespace {
using Wide = std::int64_t; // element data comes from files: sums must not overflow

constexpr double kScaleStep = 0.2;
constexpr double kMinScale = 1.0;
constexpr double kMaxScale = 18.0;

int toInt(Wide v) {
    return static_cast<int>(
        std::clamp<Wide>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
} // namespace

int truncatedProduct(int factor, double value) {
    // value = mantissa x 2^(exponent - 53) with an integer mantissa below 2^53; the product
    // factor x mantissa is exact in 64 bits for the small factors used here.
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent);
    const auto mantissa = static_cast<Wide>(std::ldexp(fraction, 53));
    const Wide product = Wide{factor} * mantissa;
    const int shift = 53 - exponent;
    if (shift <= 0)
        return toInt(product << -shift);
    if (shift >= 63)
        return 0;
    return toInt(product >> shift);
}

QString scaleCaption(double scale) {
    return QLocale().toString(scale, 'g', 15);
}

void StepScale(State& s, bool zoomIn) {
    s.scale = zoomIn ? s.scale + kScaleStep : s.scale - kScaleStep;
    if (s.scale < kMinScale)
        s.scale = kMinScale;
    else if (s.scale > kMaxScale)
        s.scale = kMaxScale;
    s.setCaption(scaleCaption(s.scale));

    s.pointWidth = s.pointHeight = s.gateWidth = truncatedProduct(25, s.scale);
    s.gateHeight = truncatedProduct(40, s.scale);
    for (int slot = 0; slot < kMaxElements; ++slot) {
        if (!s.elements[slot].used)
            continue;
        elProp& e = s.document.edit(slot);
        e.width = s.elementSize(e.type, true);
        e.height = s.elementSize(e.type, false);
    }
    for (const elProp& e : s.elements) {
        if (!e.used)
            continue;
        if (Wide{e.x} + e.width > Wide{s.scrollBoxWidth} - 50 ||
            Wide{e.y} + e.height > Wide{s.scrollBoxHeight} - 50) {
            layoutWindow(s);
            break;
        }
    }
}

void zoomIn(State& s) {
    StepScale(s, true);
}

void zoomOut(State& s) {
    StepScale(s, false);
}

void mouseWheelUp(State& s) {
    if (s.ctrlDown)
        StepScale(s, true);
}

void mouseWheelDown(State& s) {
    if (s.ctrlDown)
        StepScale(s, false);
}

void setConnectionStyle(State& s, int style) {
    s.connectionStyle = style;
}

void layoutWindow(State& s) {
    // The scroll box keeps the designed margins to the client area (708 x 613 holds a scroll
    // box of 705 x 537), whatever the frame and menu bar around it.
    constexpr int kRightMargin = 708 - 705;
    constexpr int kBottomMargin = 613 - 537;
    const QSize client = s.views.mainWindowClientSize();
    // A window smaller than the margins leaves empty boxes, never negative sizes.
    s.scrollBoxWidth = std::max(0, client.width() - kRightMargin);
    s.scrollBoxHeight = std::max(0, client.height() - kBottomMargin);

    // Running values: an element ending at most 20 pixels inside the current extent does not
    // raise it, so the margin beyond the last edge is 0 to 20 pixels.
    Wide right = 0;
    Wide bottom = 0;
    for (const elProp& e : s.elements) {
        if (!e.used)
            continue;
        if (right < Wide{e.x} + e.width)
            right = Wide{e.x} + e.width + 20;
        if (bottom < Wide{e.y} + e.height)
            bottom = Wide{e.y} + e.height + 20;
    }
    const Wide boxWidth = std::max(0, s.scrollBoxWidth - 10);
    const Wide boxHeight = std::max(0, s.scrollBoxHeight - 10);
    s.imageWidth = toInt(right > boxWidth ? right : boxWidth);
    s.imageHeight = toInt(bottom > boxHeight ? bottom : boxHeight);

    // The label keeps its designed place under the scroll box: 8 pixels from either side and
    // 6 pixels below it (8, 543 and 692 wide at the designed size).
    s.labelWidth = std::max(0, client.width() - 16);
    s.labelTop = s.scrollBoxHeight + 6;
    s.views.layoutChanged();
}

} // namespace korvane
