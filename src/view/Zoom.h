#pragma once

#include <QString>

namespace korvane {

class State;

// One zoom step in or out (scale += or -= 0.2, kept within 1.0..18.0).
void StepScale(State& s, bool zoomIn);
// Handler of both zoom items: tag 2 zooms out, any other tag in.
void N34Click(State& s, int tag);
// Handler of both wiring-style items ("Прямые" tag 1, "Схема" tag 2).
void N39Click(State& s, int tag);
// Sizes the scroll box and label to the window and the image to the schematic's extent.
void FormResize(State& s);
// The scale as the caption shows it, in the user's locale.
QString scaleCaption(double scale);

} // namespace korvane
