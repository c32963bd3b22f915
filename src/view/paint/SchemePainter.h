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

// The font of the element texts: the platform's default font at trunc(8 x scale) points.
QFont schemeFont(double scale);

} // namespace korvane
