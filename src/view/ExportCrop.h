#pragma once

#include <QRect>
#include <QtGlobal>
#include <optional>

namespace korvane {

class Editor;

// A rectangle of surface pixels in 64 bits: element coordinates come from files unchecked, so
// the crop may not fit an int. right and bottom are exclusive.
struct CropBox {
    qint64 left = 0, top = 0, right = 0, bottom = 0;

    qint64 width() const { return right - left; }
    qint64 height() const { return bottom - top; }
    // The same rectangle as a QRect, or nullopt when an edge or a side does not fit an int.
    std::optional<QRect> toRect() const;
    friend bool operator==(const CropBox&, const CropBox&) = default;
};

// The part of the drawing surface a picture shows: from (4, 4), or 10 pixels beyond an element
// that lies closer to the left or top edge, to 50 pixels beyond the rightmost and lowest
// element edges. When the program's name (nameWidth pixels wide) and its 5-pixel margin do
// not fit, the crop widens to the right.
CropBox exportCrop(const Editor& s, int nameWidth);

} // namespace korvane
