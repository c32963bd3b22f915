#include "Hover.h"

#include "model/State.h"

namespace korvane {

void hoverTrack(State&, int, int, QPoint) {}
void ShowInfoTimer(State& s) {
    s.ui.setShowInfoTimer(false);
}
QString balloonDescription(const elProp&) {
    return {};
}

} // namespace korvane
