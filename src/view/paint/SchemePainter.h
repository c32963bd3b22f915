#pragma once

#include <QFont>
#include <QRect>

class QPainter;

namespace korvane {

class State;

// Paints the part `target` (image pixels) of the schematic: white background, every used
// element in slot order with its wires. The painter's origin is image pixel (0, 0).
// `editorShowing` selects the connections editor's green/olive highlight over the teal
// selection. Only the target is painted, so the schematic's full extent is never allocated.
void paintScheme(const State& s, QPainter& p, const QRect& target, bool editorShowing);

// The same painting for a picture: no connections editor highlight, and texts in
// pictureFont(), so that the picture does not depend on the screen it is made on.
void paintPicture(const State& s, QPainter& p, const QRect& target);

// The same painting with QPainter's shapes only (rectangles, ellipses, lines and text), for a
// vector device such as an SVG generator, without highlights, texts in pictureFont(). The device's
// resolution should be that of a picture (96 dots per inch) for the texts to take the picture's
// size.
void paintSchemeVectors(const State& s, QPainter& p, const QRect& target);

// The font of the element texts: the platform's default font at trunc(8 x scale) points.
QFont schemeFont(double scale);

// `font` as pictures draw it: hinted on the vertical axis only. Left to Qt, the hinting
// follows the screen (none at all while the screen is scaled), and with it every glyph.
QFont pictureFont(QFont font);

} // namespace korvane
