/*
 * Turns pointer events into selection, dragging and hover. A press on an element records a drag
 * with its grab offset and start position, and each move while dragging repositions the element
 * and grows the window when needed. A release either treats an unmoved press as a click or records
 * the whole move as one history entry. Right releases go to the context menu, and moves without a
 * drag feed hover tracking unless a popup is open.
 */
#include "Selection.h"

#include "ContextMenu.h"
#include "Hover.h"
#include "session/Editor.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace korvane {

namespace {
using Wide = std::int64_t; // element data comes from files: sums must not overflow

// A left release without movement: select, deselect or retarget the connections editor.
// Returns true when it made a new selection.
bool click(Editor& s, int x, int y) {
    const int i = hitTest(s, x, y);
    if (i < 0)
        return false;
    // While the connections editor shows, a click only retargets it and never selects. It
    // refreshes only when the target changes.
    if (s.views.connectionsEditorShowing()) {
        if (i != s.session.connectionsElement) {
            s.session.connectionsElement = i;
            s.RefreshConnections();
        }
        return false;
    }
    // Clicking the selected element again deselects it.
    if (i == s.session.selectedIndex) {
        s.EnableSelectionCommands(false);
        return false;
    }
    s.session.selectedIndex = i;
    s.EnableSelectionCommands(true);
    return true;
}
} // namespace

int hitTest(const Editor& s, int x, int y) {
    for (int i = 0; i < kMaxElements; ++i) {
        const elProp& e = s.elements[i];
        // Wide sums keep x + width from overflowing for coordinates read from files. The edges are
        // inclusive, so a point on the right or bottom edge still hits.
        if (e.used && e.x <= x && x <= Wide{e.x} + e.width && e.y <= y && y <= Wide{e.y} + e.height)
            return i;
    }
    return -1;
}

void pointerPressed(Editor& s, MouseButton button, int x, int y) {
    if (button == MouseButton::Left) {
        const int i = hitTest(s, x, y);
        if (i >= 0) {
            const elProp& e = s.elements[i];
            s.session.drag.active = true;
            s.session.drag.moved = false;
            s.session.drag.slot = i;
            // Hit testing guarantees x >= e.x and y >= e.y, so abs gives the pointer's offset
            // inside the element, which each move subtracts.
            s.session.drag.grabOffset = QPoint(std::abs(e.x - x), std::abs(e.y - y));
            s.session.drag.startSlot = i;
            s.session.drag.startX = e.x;
            s.session.drag.startY = e.y;
            // A drag stops hover tracking and hides any balloon.
            s.views.setHoverTimerRunning(false);
            s.views.hideBalloon();
        } else {
            // A press on empty space clears moved, so the release is handled as a click that finds
            // no element.
            s.session.drag.moved = false;
        }
    }
    // Any press, whatever the button, ends the popup state, which lets hover tracking resume.
    s.session.popupOpen = false;
}

void pointerMoved(Editor& s, int x, int y, QPoint screen) {
    if (!s.session.drag.active) {
        if (!s.session.popupOpen)
            hoverTrack(s, x, y, screen);
        return;
    }
    // Clamping keeps the element off negative coordinates. Example: a grab offset of 10 and a
    // pointer at x 4 give x 0.
    const int nx = std::max(0, x - s.session.drag.grabOffset.x());
    const int ny = std::max(0, y - s.session.drag.grabOffset.y());
    // Each move writes through the document, while history gets a single record only at release.
    elProp& e = s.document.edit(s.session.drag.slot);
    e.x = nx;
    e.y = ny;
    s.session.drag.x = nx;
    s.session.drag.y = ny;
    const WindowLayout layout = s.views.windowLayout();
    // The window is laid out again only once the pointer passes the scroll box size.
    if (x > layout.scrollBoxWidth || y > layout.scrollBoxHeight)
        s.layoutWindow(); // the image grows under the pointer
    s.session.drag.moved = true;
}

void pointerReleased(Editor& s, MouseButton button, int x, int y, QPoint screen) {
    if (button == MouseButton::Right) {
        openContextMenu(s, x, y, screen);
        return;
    }
    if (button != MouseButton::Left)
        return;
    // A drag that moved never counts as a click, so an existing selection is disabled after it.
    const bool selected = !s.session.drag.moved && click(s, x, y);
    if (!selected && s.session.selectedIndex != -1)
        s.EnableSelectionCommands(false);
    if (s.session.drag.moved) {
        // One record from the start position to the last dragged position covers the whole drag.
        s.history.push(MoveRecord{s.session.drag.startSlot,
                                  QPoint(s.session.drag.startX, s.session.drag.startY),
                                  QPoint(s.session.drag.x, s.session.drag.y)});
    }
    // drag.moved stays set until the next press resets it.
    s.session.drag.active = false;
}

} // namespace korvane
