#pragma once

namespace korvane {

// Chooses how the window's pixels reach an X server, before the application object exists:
// through the connection rather than through shared memory, unless the user's environment
// already says (QT_XCB_NO_MITSHM). Other platforms ignore the choice. Returns whether it made
// the choice.
//
// Why: with shared memory, Qt must wait for the X server to finish reading the last flushed
// pixels before it paints over them again, a round trip on every tick whose changed level
// texts overlap the previous tick's. On an idle machine those waits cost about a third of
// the editor's CPU with a document whose levels change every tick. Through the connection
// Qt keeps the window's picture in a server-side pixmap and sends only the changed pixels;
// whole-view repaints (scrolling, dragging) cost about a tenth more.
bool preferImageTransferOverConnection();

// Takes back a choice made above once the application object exists (Qt reads it once, when
// it opens the display), so that programs the editor starts, such as the browser for a web
// page, keep their own default.
void forgetImageTransferChoice(bool madeHere);

} // namespace korvane
