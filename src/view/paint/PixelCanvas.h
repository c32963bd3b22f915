#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace korvane {

// Image pixels per schematic pixel on a device: its pixel ratio rounded up to a whole number
// (at most 4), so that at ratio 2 the schematic is drawn at the device's resolution and at
// ratio 1 as it always was. A fractional ratio gets the next finer drawing, which Qt scales.
inline int wholeRatio(qreal devicePixelRatio) {
    return std::clamp(static_cast<int>(std::ceil(devicePixelRatio - 0.01)), 1, 4);
}

// Opaque pixel writes straight into a 32-bit image. Coordinates are schematic pixels, taken
// as 64-bit values because element data comes from files; only pixels inside the clip
// rectangle are written, so no coordinate ever reaches Qt unclipped. On an image of a whole
// device pixel ratio k every schematic pixel covers k x k image pixels, and slanted lines step
// by image pixels: the same geometry, drawn at the device's resolution.
class PixelCanvas {
public:
    using Wide = std::int64_t;

    // `image` is RGB32 or ARGB32_Premultiplied; its top-left pixel shows schematic pixel
    // `origin`. `clip` is in schematic pixels. `ratio` (at least 1) is the image's device
    // pixel ratio.
    PixelCanvas(QImage& image, QPoint origin, const QRect& clip, int ratio = 1);

    const QRect& clip() const { return clip_; }
    // True when the box left..right, top..bottom (inclusive) meets the clip.
    bool touches(Wide left, Wide top, Wide right, Wide bottom) const {
        return left <= clip_.right() && right >= clip_.left() && top <= clip_.bottom() &&
               bottom >= clip_.top();
    }
    // Fills left..right, top..bottom (inclusive) with an opaque colour.
    void fill(Wide left, Wide top, Wide right, Wide bottom, QRgb colour);
    // A one-pixel line from (x0, y0) to (x1, y1), both ends included: along its longer axis
    // one pixel per step, the other coordinate rounded (halves away from the start). Each
    // pixel depends only on the end points, never on the clip, so a picture painted in
    // pieces is the picture painted whole. At ratio k the line is k image pixels thick across
    // its longer axis, steps by image pixels and stays in the box of its end pixels.
    // Differences must stay below lineSpanLimit().
    Wide lineSpanLimit() const { return (Wide{1} << 30) / ratio_; }
    void line(Wide x0, Wide y0, Wide x1, Wide y1, QRgb colour);
    // Copies the opaque pixels of a premultiplied sprite whose top-left lands at (left, top);
    // transparent pixels leave the canvas as it was. The sprite has the canvas's ratio: its
    // pixels are image pixels.
    void blit(const QImage& sprite, Wide left, Wide top);
    // The same for a sprite without transparent pixels: a copy row by row.
    void blitOpaque(const QImage& sprite, Wide left, Wide top);

private:
    // In image pixels: a sprite's top-left corner and the part of it inside the clip.
    struct SpriteSpan {
        Wide sx, sy, x0, y0, x1, y1;
    };
    SpriteSpan spanOf(const QImage& sprite, Wide left, Wide top) const;
    // Image pixel rows and columns, counted from the image's top-left corner.
    std::uint32_t* row(Wide y) const {
        return reinterpret_cast<std::uint32_t*>(bits_ + y * stride_);
    }
    Wide deviceX(Wide x) const { return (x - origin_.x()) * ratio_; }
    Wide deviceY(Wide y) const { return (y - origin_.y()) * ratio_; }

    uchar* bits_;
    qsizetype stride_;
    QPoint origin_;
    QRect clip_;
    int ratio_;
};

} // namespace korvane
