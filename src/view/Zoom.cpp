#include "Zoom.h"

#include "model/State.h"

namespace korvane {

void StepScale(State& /*s*/, bool /*zoomIn*/) {}
void N34Click(State& s, int tag) {
    StepScale(s, tag != 2);
}
void N39Click(State& s, int tag) {
    s.connectionStyle = tag;
}
void FormResize(State& /*s*/) {}
QString scaleCaption(double scale) {
    return QString::number(scale);
}

} // namespace korvane
