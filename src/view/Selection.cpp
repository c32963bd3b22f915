#include "Selection.h"

#include "ContextMenu.h"
#include "Hover.h"
#include "Zoom.h"
#include "model/State.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace korvane {

namespace {
using Wide = std::int64_t; // element data comes from files: sums must not overflow

// A left release without movement: select, deselect or retarget the connections editor.
// Returns true when it made a new selection.
bool click(State& s, int x, int y) {
    const int i = hitTest(s, x, y);
    if (i < 0)
        return false;
    if (s.views.connectionsEditorShowing()) {
        if (i != s.connectionsElement) {
            s.connectionsElement = i;
            s.RefreshConnections();
        }
        return false;
    }
    if (i == s.selectedIndex) {
        s.EnableSelectionCommands(false);
        return false;
    }
    s.selectedIndex = i;
    s.EnableSelectionCommands(true);
    return true;
}
} // namespace

int hitTest(const State& s, int x, int y) {
    for (int i = 0; i < kMaxElements; ++i) {
        const elProp& e = s.elements[i];
        if (e.used && e.x <= x && x <= Wide{e.x} + e.width && e.y <= y && y <= Wide{e.y} + e.height)
            return i;
    }
    return -1;
}

void pointerPressed(State& s, MouseButton button, int x, int y) {
    if (button == MouseButton::Left) {
        const int i = hitTest(s, x, y);
        if (i >= 0) {
            const elProp& e = s.elements[i];
            s.dragging = true;
            s.dragMoved = false;
            s.dragIndex = i;
            s.grabOffset = QPoint(std::abs(e.x - x), std::abs(e.y - y));
            s.dragStartIndex = i;
            s.dragStartX = e.x;
            s.dragStartY = e.y;
            s.views.setHoverTimerRunning(false);
            s.views.hideBalloon();
        } else {
            s.dragMoved = false;
        }
    }
    s.popupOpen = false;
}

void pointerMoved(State& s, int x, int y, QPoint screen) {
    if (!s.dragging) {
        if (!s.popupOpen)
            hoverTrack(s, x, y, screen);
        return;
    }
    const int nx = std::max(0, x - s.grabOffset.x());
    const int ny = std::max(0, y - s.grabOffset.y());
    elProp& e = s.document.edit(s.dragIndex);
    e.x = nx;
    e.y = ny;
    s.dragX = nx;
    s.dragY = ny;
    if (x > s.scrollBoxWidth || y > s.scrollBoxHeight)
        layoutWindow(s); // the image grows under the pointer
    s.dragMoved = true;
}

void pointerReleased(State& s, MouseButton button, int x, int y, QPoint screen) {
    if (button == MouseButton::Right) {
        openContextMenu(s, x, y, screen);
        return;
    }
    if (button != MouseButton::Left)
        return;
    const bool selected = !s.dragMoved && click(s, x, y);
    if (!selected && s.selectedIndex != -1)
        s.EnableSelectionCommands(false);
    if (s.dragMoved) {
        s.history.push(MoveRecord{s.dragStartIndex, QPoint(s.dragStartX, s.dragStartY),
                                  QPoint(s.dragX, s.dragY)});
    }
    s.dragging = false;
}

} // namespace korvane
