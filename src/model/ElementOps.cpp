#include "Kinds.h"
#include "State.h"

namespace korvane {

int State::elementSize(const QString& type, bool wantWidth) const {
    if (kindInfo(type).isPoint())
        return wantWidth ? pointWidth : pointHeight;
    return wantWidth ? gateWidth : gateHeight;
}

int State::placeAtPointer(int size, bool horizontal) {
    const QPoint p = platform.cursorPos();
    const QRect frame = views.mainWindowFrame();
    // The element lands where the formula "pointer - window edge - offsets of the scroll box
    // and the image - 10 (or 50)" puts it on a standard Windows 10 frame: its left edge at
    // the pointer and its top edge 3 pixels below it. The pointer's place on the image comes
    // from the real window, whatever its frame, menu bar and scale; like the formula it
    // ignores the scroll position.
    constexpr QPoint kLandingOffset(0, 3);
    const QPoint onImage = views.pointerOnImage(p) + kLandingOffset;
    // The scroll box sits at the client origin.
    if (horizontal) {
        const int left = frame.left() + imageLeft;
        if (left <= p.x() && p.x() <= frame.left() + frame.width())
            return onImage.x();
        return imageWidth / 2 - size;
    }
    const int top = frame.top() + imageTop;
    if (top <= p.y() && p.y() <= frame.top() + frame.height())
        return onImage.y();
    return imageHeight / 2 - size;
}

void State::sizeAndPlaceAtPointer(elProp& e) {
    e.width = elementSize(e.type, true);
    e.height = elementSize(e.type, false);
    e.x = placeAtPointer(e.width, true);
    e.y = placeAtPointer(e.height, false);
}

} // namespace korvane
