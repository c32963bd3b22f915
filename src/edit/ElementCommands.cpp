/*
 * Runs the commands on a single element. Most of them check first that the slot is in use; cut,
 * copy and delete pass the slot straight to CopyRemoveElement.
 */
#include "ElementCommands.h"

#include "Clipboard.h"
#include "model/Kinds.h"
#include "session/Editor.h"

namespace korvane {

void switchInputPoint(Editor& s, int slot) {
    // Only kinds whose port is Port::In have a switch, and the flip goes through the document.
    if (s.document.isUsedSlot(slot) && kindInfo(s.elements[slot].type).port == Port::In)
        s.document.setActive(slot, !s.elements[slot].active);
}

void editConnections(Editor& s, int slot) {
    if (!s.document.isUsedSlot(slot))
        return;
    // The connections editor reads its element from the session, so it is set before the refresh
    // fills the editor.
    s.session.connectionsElement = slot;
    s.RefreshConnections();
    s.views.showConnectionsEditor();
}

void cutElement(Editor& s, int slot) {
    // Cut passes both flags true, copy passes only the first, and delete passes only the second.
    CopyRemoveElement(s, slot, true, true);
}

void copyElement(Editor& s, int slot) {
    CopyRemoveElement(s, slot, true, false);
}

void deleteElement(Editor& s, int slot) {
    CopyRemoveElement(s, slot, false, true);
}

void renameElement(Editor& s, int slot) {
    if (!s.document.isUsedSlot(slot))
        return;
    s.views.runRenameDialog(slot);
    // The refresh comes after the dialog so that the editor shows a changed name.
    s.RefreshConnections();
}

void showElementProperties(Editor& s, int slot) {
    if (s.document.isUsedSlot(slot))
        s.views.showProperties(slot);
}

} // namespace korvane
