#include "ElementCommands.h"

#include "Clipboard.h"
#include "model/Kinds.h"
#include "model/State.h"

namespace korvane {

void switchInputPoint(State& s, int slot) {
    if (s.document.isUsedSlot(slot) && kindInfo(s.elements[slot].type).port == Port::In)
        s.document.setActive(slot, !s.elements[slot].active);
}

void editConnections(State& s, int slot) {
    if (!s.document.isUsedSlot(slot))
        return;
    s.connectionsElement = slot;
    s.RefreshConnections();
    s.views.showConnectionsEditor();
}

void cutElement(State& s, int slot) {
    CopyRemoveElement(s, slot, true, true);
}

void copyElement(State& s, int slot) {
    CopyRemoveElement(s, slot, true, false);
}

void deleteElement(State& s, int slot) {
    CopyRemoveElement(s, slot, false, true);
}

void renameElement(State& s, int slot) {
    if (!s.document.isUsedSlot(slot))
        return;
    s.views.runRenameDialog(s.elements[slot].name);
    s.RefreshConnections();
}

void showElementProperties(State& s, int slot) {
    if (s.document.isUsedSlot(slot))
        s.views.showProperties(slot);
}

} // namespace korvane
