#include "ContextMenu.h"

#include "Selection.h"
#include "model/State.h"

namespace korvane {

void openContextMenu(State& s, int x, int y, QPoint screen) {
    const int hit = hitTest(s, x, y);
    if (hit >= 0)
        s.contextMenuId = hit;
    s.views.popupContextMenu(hit, screen);
}

void contextMenuAboutToShow(State& s) {
    s.popupOpen = true;
    s.views.setHoverTimerRunning(false);
    s.views.hideBalloon();
}

void contextCommandDone(State& s) {
    s.popupOpen = false;
}

} // namespace korvane
