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

PixelCanvas::PixelCanvas(QImage& image, QPoint origin, const QRect& clip)
    : bits_(image.bits()), stride_(image.bytesPerLine()), origin_(origin),
      clip_(clip & QRect(origin, image.size())) {}

void PixelCanvas::fill(Wide left, Wide top, Wide right, Wide bottom, QRgb colour) {
    left = std::max<Wide>(left, clip_.left());
    top = std::max<Wide>(top, clip_.top());
    right = std::min<Wide>(right, clip_.right());
    bottom = std::min<Wide>(bottom, clip_.bottom());
    if (left > right || top > bottom)
        return;
    const Wide width = right - left + 1;
    const Wide offset = left - origin_.x();
    const std::uint32_t pixel = colour | 0xff000000u;
    if (width == 1) { // the common vertical wire: one store per row
        uchar* p = reinterpret_cast<uchar*>(row(top) + offset);
        for (Wide y = top; y <= bottom; ++y, p += stride_)
            *reinterpret_cast<std::uint32_t*>(p) = pixel;
        return;
    }
    for (Wide y = top; y <= bottom; ++y)
        fillRow(row(y) + offset, width, pixel);
}

namespace {
// Floor of a / b for b > 0.
PixelCanvas::Wide floorDiv(PixelCanvas::Wide a, PixelCanvas::Wide b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
} // namespace

void PixelCanvas::line(Wide x0, Wide y0, Wide x1, Wide y1, QRgb colour) {
    const bool alongX = std::abs(x1 - x0) >= std::abs(y1 - y0);
    // Walk the long axis `a` upwards; `b` is the other axis.
    Wide a0 = alongX ? x0 : y0, b0 = alongX ? y0 : x0;
    Wide a1 = alongX ? x1 : y1, b1 = alongX ? y1 : x1;
    if (a1 < a0) {
        std::swap(a0, a1);
        std::swap(b0, b1);
    }
    const Wide da = a1 - a0;
    const Wide db = b1 - b0;
    const Wide from = std::max(a0, Wide{alongX ? clip_.left() : clip_.top()});
    const Wide to = std::min(a1, Wide{alongX ? clip_.right() : clip_.bottom()});
    const std::uint32_t pixel = colour | 0xff000000u;
    for (Wide a = from; a <= to; ++a) {
        const Wide b = da == 0 ? b0 : b0 + floorDiv(2 * db * (a - a0) + da, 2 * da);
        const Wide x = alongX ? a : b;
        const Wide y = alongX ? b : a;
        if (x >= clip_.left() && x <= clip_.right() && y >= clip_.top() && y <= clip_.bottom())
            row(y)[x - origin_.x()] = pixel;
    }
}

void PixelCanvas::blit(const QImage& sprite, Wide left, Wide top) {
    const Wide x0 = std::max<Wide>(left, clip_.left());
    const Wide y0 = std::max<Wide>(top, clip_.top());
    const Wide x1 = std::min<Wide>(left + sprite.width() - 1, clip_.right());
    const Wide y1 = std::min<Wide>(top + sprite.height() - 1, clip_.bottom());
    for (Wide y = y0; y <= y1; ++y) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(
                               sprite.constScanLine(static_cast<int>(y - top))) +
                           (x0 - left);
        std::uint32_t* to = row(y) + (x0 - origin_.x());
        for (Wide x = x0; x <= x1; ++x, ++from, ++to)
            if (qAlpha(*from) != 0)
                *to = *from;
    }
}

} // namespace korvane
