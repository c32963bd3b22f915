#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace korvane {

// Where the top-left corner of a window's frame of size `frame` goes for the window to be
// centred on `owner` (another window's frame), moved the least that keeps it within `area`
// (the available area of the owner's screen) as far as it fits.
QPoint centredFramePlace(QSize frame, const QRect& owner, const QRect& area);

} // namespace korvane
