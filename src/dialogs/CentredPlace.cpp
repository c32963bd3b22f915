/*
 * Computes where a frame's top-left corner goes to centre it on an owner rectangle, then keeps it
 * inside an area unless that area is empty.
 */
#include "CentredPlace.h"

#include <algorithm>

namespace korvane {

QPoint centredFramePlace(QSize frame, const QRect& owner, const QRect& area) {
    const int left = owner.left() + (owner.width() - frame.width()) / 2;
    const int top = owner.top() + (owner.height() - frame.height()) / 2;
    if (area.isEmpty())
        return {left, top};
    const auto keep = [](int start, int length, int areaStart, int areaLength) {
        // Example: start 900, length 300 and area 0..1024 give min(900, 724) = 724. A frame longer
        // than the area is pinned to the area's start by max.
        return std::max(areaStart, std::min(start, areaStart + areaLength - length));
    };
    return {keep(left, frame.width(), area.left(), area.width()),
            keep(top, frame.height(), area.top(), area.height())};
}

} // namespace korvane
