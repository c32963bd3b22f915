#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <optional>

namespace korvane {

// The smallest outer size the main window is shown at: its menu bar and a useful part of the
// schematic stay in sight.
inline constexpr int kMinimumWindowWidth = 320;
inline constexpr int kMinimumWindowHeight = 240;
// What of the title bar must lie on a screen for the pointer to grab it: the height of a
// common title bar, and a stretch of its width beside the buttons.
inline constexpr int kTitleBarHeight = 30;
inline constexpr int kTitleBarGrip = 160;

// The outer rectangle at which a stored window geometry (left, top, width, height, as read
// from the settings) is shown, given the available areas of the screens, the primary first:
// - the size is raised to the minimum and lowered to the available area of the screen that
//   holds most of the window (the primary when none does); a window lowered to a screen's
//   size is moved wholly onto that screen;
// - a window of which less than half would be on every screen is moved wholly onto the
//   primary screen, as near to its place as possible;
// - a window whose title bar could not be grabbed (its top edge above or below every screen's
//   area, or too little of its width over the screen) is moved the least that makes it
//   graspable on the screen that holds most of it: a place stored by a system that hides
//   frames from programs (Wayland) may lie a title bar's height above the screen.
// Without any screen only the minimum size applies. Values of any size are taken without
// overflow.
QRect usableWindowGeometry(int left, int top, int width, int height, const QList<QRect>& screens);

// The outer rectangle at which the designed window, of outer size `designed`, is shown on a
// start without a stored place or size: none while it fits on the primary screen (the window
// manager places it, as designed); otherwise its size is lowered to that screen's available
// area (not below the minimum) and it is centred there. Large fonts or a scaled desktop make
// the designed window larger than a small screen.
std::optional<QRect> firstStartGeometry(QSize designed, const QList<QRect>& screens);

} // namespace korvane
