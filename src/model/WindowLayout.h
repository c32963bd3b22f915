#pragma once

#include "ElProp.h"

#include <QSize>
#include <span>

namespace korvane {

// Where the main window's parts lie in its client area (client pixels); the initial values are
// the designed window's (a client area of 708 x 613 and no elements).
struct WindowLayout {
    int scrollBoxWidth = 705;
    int scrollBoxHeight = 537;
    int imageLeft = 3; // the image inside the scroll box
    int imageTop = 3;
    int imageWidth = 695;
    int imageHeight = 527;
    int labelWidth = 692;
    int labelTop = 543;

    QSize imageSize() const { return {imageWidth, imageHeight}; }
    bool operator==(const WindowLayout&) const = default;
};

// The layout of a client area of `client`: the scroll box and the label keep the designed
// margins, and the image is the larger of the scroll box's inside and the extent of the
// elements in use, with a running margin of up to 20 pixels beyond their last edge.
WindowLayout windowLayoutFor(QSize client, std::span<const elProp> elements);

} // namespace korvane
