#include "PixelCanvas.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>

namespace korvane {

namespace {
void fillRow(std::uint32_t* to, qsizetype count, std::uint32_t pixel) {
    if constexpr (sizeof(wchar_t) == sizeof(std::uint32_t)) {
        // The C library's wide fill is vectorised; a plain loop is not at every optimisation.
        std::wmemset(reinterpret_cast<wchar_t*>(to), static_cast<wchar_t>(pixel),
                     static_cast<size_t>(count));
    } else {
        std::fill_n(to, count, pixel);
    }
}
} // namespace

PixelCanvas::PixelCanvas(QImage& image, QPoint origin, const QRect& clip, int ratio)
    : bits_(image.bits()), stride_(image.bytesPerLine()), origin_(origin),
      clip_(clip & QRect(origin, image.size() / ratio)), ratio_(ratio) {}

void PixelCanvas::fill(Wide left, Wide top, Wide right, Wide bottom, QRgb colour) {
    left = std::max<Wide>(left, clip_.left());
    top = std::max<Wide>(top, clip_.top());
    right = std::min<Wide>(right, clip_.right());
    bottom = std::min<Wide>(bottom, clip_.bottom());
    if (left > right || top > bottom)
        return;
    const Wide x0 = deviceX(left);
    const Wide width = deviceX(right + 1) - x0;
    const Wide y0 = deviceY(top);
    const Wide y1 = deviceY(bottom + 1);
    const std::uint32_t pixel = colour | 0xff000000u;
    if (width == 1) { // the common vertical wire: one store per row
        uchar* p = reinterpret_cast<uchar*>(row(y0) + x0);
        for (Wide y = y0; y < y1; ++y, p += stride_)
            *reinterpret_cast<std::uint32_t*>(p) = pixel;
        return;
    }
    if (width <= 4) { // the same wire at a higher ratio: a call per row would cost more
        for (Wide y = y0; y < y1; ++y)
            std::fill_n(row(y) + x0, width, pixel);
        return;
    }
    for (Wide y = y0; y < y1; ++y)
        fillRow(row(y) + x0, width, pixel);
}

namespace {
// Floor of a / b for b > 0.
PixelCanvas::Wide floorDiv(PixelCanvas::Wide a, PixelCanvas::Wide b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
} // namespace

void PixelCanvas::line(Wide x0, Wide y0, Wide x1, Wide y1, QRgb colour) {
    const bool alongX = std::abs(x1 - x0) >= std::abs(y1 - y0);
    // Walk the long axis `a` upwards; `b` is the other axis. Schematic pixels first.
    Wide a0 = alongX ? x0 : y0, b0 = alongX ? y0 : x0;
    Wide a1 = alongX ? x1 : y1, b1 = alongX ? y1 : x1;
    if (a1 < a0) {
        std::swap(a0, a1);
        std::swap(b0, b1);
    }
    const Wide da = a1 - a0;
    const Wide db = b1 - b0;
    const Wide k = ratio_;
    const auto toA = [&](Wide v) { return alongX ? deviceX(v) : deviceY(v); };
    const auto toB = [&](Wide v) { return alongX ? deviceY(v) : deviceX(v); };
    // Image pixels from here on, upper bounds excluded: the long axis covers both end pixels,
    // the short axis stays inside their box, both inside the clip.
    const Wide from = toA(std::max(a0, Wide{alongX ? clip_.left() : clip_.top()}));
    const Wide to = toA(std::min(a1, Wide{alongX ? clip_.right() : clip_.bottom()}) + 1);
    const Wide low = toB(std::max(std::min(b0, b1), Wide{alongX ? clip_.top() : clip_.left()}));
    const Wide high =
        toB(std::min(std::max(b0, b1), Wide{alongX ? clip_.bottom() : clip_.right()}) + 1);
    if (low >= high)
        return;
    const Wide start = toA(a0);
    const Wide side = toB(b0);
    const std::uint32_t pixel = colour | 0xff000000u;
    for (Wide a = from; a < to; ++a) {
        // The centre line runs through the centres of the end pixels; the k image pixels
        // nearest to it across the long axis are written. At ratio 1: b0 + db * t / da rounded.
        const Wide t = a - start;
        const Wide b = da == 0 ? side : side + floorDiv(db * (2 * t - (k - 1)) + da, 2 * da);
        const Wide last = std::min(b + k, high);
        for (Wide m = std::max(b, low); m < last; ++m)
            (alongX ? row(m)[a] : row(a)[m]) = pixel;
    }
}

PixelCanvas::SpriteSpan PixelCanvas::spanOf(const QImage& sprite, Wide left, Wide top) const {
    const Wide sx = deviceX(left);
    const Wide sy = deviceY(top);
    return {sx,
            sy,
            std::max<Wide>(sx, deviceX(clip_.left())),
            std::max<Wide>(sy, deviceY(clip_.top())),
            std::min<Wide>(sx + sprite.width(), deviceX(clip_.right() + 1)),
            std::min<Wide>(sy + sprite.height(), deviceY(clip_.bottom() + 1))};
}

void PixelCanvas::blitOpaque(const QImage& sprite, Wide left, Wide top) {
    const auto [sx, sy, x0, y0, x1, y1] = spanOf(sprite, left, top);
    if (x0 >= x1)
        return;
    for (Wide y = y0; y < y1; ++y) {
        const auto* from =
            reinterpret_cast<const std::uint32_t*>(sprite.constScanLine(static_cast<int>(y - sy))) +
            (x0 - sx);
        std::copy_n(from, x1 - x0, row(y) + x0);
    }
}

void PixelCanvas::blit(const QImage& sprite, Wide left, Wide top) {
    const auto [sx, sy, x0, y0, x1, y1] = spanOf(sprite, left, top);
    for (Wide y = y0; y < y1; ++y) {
        const auto* from =
            reinterpret_cast<const std::uint32_t*>(sprite.constScanLine(static_cast<int>(y - sy))) +
            (x0 - sx);
        std::uint32_t* to = row(y) + x0;
        for (Wide x = x0; x < x1; ++x, ++from, ++to)
            if (qAlpha(*from) != 0)
                *to = *from;
    }
}

} // namespace korvane
