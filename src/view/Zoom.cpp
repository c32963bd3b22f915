/*
 * Zoom steps move the session scale, recompute the per-kind sizes from it, and resize every
 * element in use through the document's edit access. They then lay the window out again when an
 * element reaches within 50 pixels of the scroll box's edge. The menu items and the Ctrl-wheel
 * handlers all go through StepScale.
 */
#include "Zoom.h"

#include "model/ClampToInt.h"
#include "session/Editor.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace korvane {

namespace {
using Wide = std::int64_t; // element data comes from files: sums must not overflow

constexpr double kScaleStep = 0.2;
constexpr double kMinScale = 1.0;
constexpr double kMaxScale = 18.0;

} // namespace

// Example: 1.0 + 0.2 is the double just below 1.2, so 25 times it is exactly a little under 30 and
// truncates to 29, where a double product would round up to 30 first.
int truncatedProduct(int factor, double value) {
    // value = mantissa x 2^(exponent - 53) with an integer mantissa below 2^53; the product
    // factor x mantissa is exact in 64 bits for the small factors used here.
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent);
    const auto mantissa = static_cast<Wide>(std::ldexp(fraction, 53));
    const Wide product = Wide{factor} * mantissa;
    // frexp returns a fraction in [0.5, 1), so for 1.2 the exponent is 1 and the product is
    // shifted right by 52.
    const int shift = 53 - exponent;
    if (shift <= 0)
        return clampToInt(product << -shift);
    if (shift >= 63)
        return 0;
    return clampToInt(product >> shift);
}

QString scaleCaption(double scale) {
    return QLocale().toString(scale, 'g', 15);
}

void StepScale(Editor& s, bool zoomIn) {
    s.session.scale = zoomIn ? s.session.scale + kScaleStep : s.session.scale - kScaleStep;
    // Stepping down from 1.0 gives 0.8, which is held at 1.0.
    if (s.session.scale < kMinScale)
        s.session.scale = kMinScale;
    else if (s.session.scale > kMaxScale)
        s.session.scale = kMaxScale;
    s.setCaption(scaleCaption(s.session.scale));

    s.session.pointWidth = s.session.pointHeight = s.session.gateWidth =
        truncatedProduct(25, s.session.scale);
    s.session.gateHeight = truncatedProduct(40, s.session.scale);
    for (int slot = 0; slot < kMaxElements; ++slot) {
        if (!s.elements[slot].used)
            continue;
        elProp& e = s.document.edit(slot);
        e.width = s.session.elementSize(e.type, true);
        e.height = s.session.elementSize(e.type, false);
    }
    const WindowLayout layout = s.views.windowLayout();
    for (const elProp& e : s.elements) {
        if (!e.used)
            continue;
        if (Wide{e.x} + e.width > Wide{layout.scrollBoxWidth} - 50 ||
            Wide{e.y} + e.height > Wide{layout.scrollBoxHeight} - 50) {
            s.layoutWindow();
            // One layout pass covers every element, so the scan stops at the first element that
            // needs it.
            break;
        }
    }
}

void zoomIn(Editor& s) {
    StepScale(s, true);
}

void zoomOut(Editor& s) {
    StepScale(s, false);
}

void mouseWheelUp(Editor& s) {
    if (s.session.ctrlDown)
        StepScale(s, true);
}

void mouseWheelDown(Editor& s) {
    if (s.session.ctrlDown)
        StepScale(s, false);
}

void setConnectionStyle(Editor& s, int style) {
    s.session.connectionStyle = style;
}

} // namespace korvane
