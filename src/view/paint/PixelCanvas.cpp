#include "PixelCanvas.h"

#include <algorithm>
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
