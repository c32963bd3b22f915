/*
 * Tracks the context menu's popup state: a right release picks the target element, showing the
 * menu stops hover balloons, and a finished command clears the flag.
 */
#include "ContextMenu.h"

#include "Selection.h"
#include "session/Editor.h"

namespace korvane {

void openContextMenu(Editor& s, int x, int y, QPoint screen) {
    const int hit = hitTest(s, x, y);
    // A miss leaves contextMenuId unchanged; the -1 hit alone selects the empty-space menu.
    if (hit >= 0)
        s.session.contextMenuId = hit;
    s.views.popupContextMenu(hit, screen);
}

void contextMenuAboutToShow(Editor& s) {
    s.session.popupOpen = true;
    s.views.setHoverTimerRunning(false);
    s.views.hideBalloon();
}

void contextCommandDone(Editor& s) {
    s.session.popupOpen = false;
}

} // namespace korvane
