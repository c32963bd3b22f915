#pragma once

#include <QString>

namespace korvane {

class Editor;

// One zoom step in or out (scale += or -= 0.2, kept within 1.0..18.0): sets the caption to
// the scale, resizes every element in use about its top-left corner and grows the image when
// an element comes near the scroll box's edge.
void StepScale(Editor& s, bool zoomIn);
// "Увеличить масштаб" and "Уменьшить масштаб".
void zoomIn(Editor& s);
void zoomOut(Editor& s);
// The main window's wheel events: one zoom step while Ctrl is held, nothing otherwise.
void mouseWheelUp(Editor& s);
void mouseWheelDown(Editor& s);
// The wiring style of both style items ("Прямые" 1, "Схема" 2).
void setConnectionStyle(Editor& s, int style);
// The scale as the caption shows it: the user's locale, general format, up to 15 significant
// digits, no trailing zeros.
QString scaleCaption(double scale);
// trunc(factor x value), the product taken exactly (not rounded to a double first); value >= 0.
int truncatedProduct(int factor, double value);

} // namespace korvane
