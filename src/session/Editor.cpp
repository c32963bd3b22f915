#include "Editor.h"

namespace korvane {

Editor::Editor(Document& document_, EditorSession& session_, const Seam& seam)
    : document(document_), session(session_), prompts(seam.prompts), platform(seam.platform),
      views(seam.views), elements(document_.elements()), history(document_.history()) {}

void Editor::EnableSelectionCommands(bool enable) {
    session.selectionCommandsEnabled = enable;
    if (!enable)
        session.selectedIndex = -1;
    views.selectionCommandsChanged(enable);
}

void Editor::setCaption(const QString& text) {
    session.caption = text;
    views.setCaption(text);
}

int Editor::placeAtPointer(int size, bool horizontal) {
    const QPoint p = platform.cursorPos();
    const QRect frame = views.mainWindowFrame();
    const WindowLayout layout = views.windowLayout();
    // The element lands where the formula "pointer - window edge - offsets of the scroll box
    // and the image - 10 (or 50)" puts it on a standard Windows 10 frame: its left edge at
    // the pointer and its top edge 3 pixels below it. The pointer's place on the image comes
    // from the real window, whatever its frame, menu bar and scale; like the formula it
    // ignores the scroll position.
#ifdef _WIN32
    // On Windows the frame is the one the formula was made for: apply it as it stands.
    const QPoint onImage(p.x() - frame.left() - layout.imageLeft - 10,
                         p.y() - frame.top() - layout.imageTop - 50);
#else
    constexpr QPoint kLandingOffset(0, 3);
    const QPoint onImage = views.pointerOnImage(p) + kLandingOffset;
#endif
    // The scroll box sits at the client origin.
    if (horizontal) {
        const int left = frame.left() + layout.imageLeft;
        if (left <= p.x() && p.x() <= frame.left() + frame.width())
            return onImage.x();
        return layout.imageWidth / 2 - size;
    }
    const int top = frame.top() + layout.imageTop;
    if (top <= p.y() && p.y() <= frame.top() + frame.height())
        return onImage.y();
    return layout.imageHeight / 2 - size;
}

void Editor::sizeAndPlaceAtPointer(elProp& e) {
    e.width = session.elementSize(e.type, true);
    e.height = session.elementSize(e.type, false);
    e.x = placeAtPointer(e.width, true);
    e.y = placeAtPointer(e.height, false);
}

} // namespace korvane
