#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstdint>

namespace korvane {

// Opaque pixel writes straight into a 32-bit image. Coordinates are schematic pixels, taken
// as 64-bit values because element data comes from files; only pixels inside the clip
// rectangle are written, so no coordinate ever reaches Qt unclipped.
class PixelCanvas {
public:
    using Wide = std::int64_t;

    // `image` is RGB32 or ARGB32_Premultiplied; its pixel (0, 0) shows schematic pixel
    // `origin`. `clip` is in schematic pixels.
    PixelCanvas(QImage& image, QPoint origin, const QRect& clip);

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
    // pieces is the picture painted whole. Differences must stay below 2^30.
    void line(Wide x0, Wide y0, Wide x1, Wide y1, QRgb colour);
    // Copies the opaque pixels of a premultiplied sprite whose top-left lands at (left, top);
    // transparent pixels leave the canvas as it was.
    void blit(const QImage& sprite, Wide left, Wide top);

private:
    std::uint32_t* row(Wide y) const {
        return reinterpret_cast<std::uint32_t*>(bits_ + (y - origin_.y()) * stride_);
    }

    uchar* bits_;
    qsizetype stride_;
    QPoint origin_;
    QRect clip_;
};

} // namespace korvane
