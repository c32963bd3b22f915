/*
 * Picks an element's size by kind: point kinds use the point sizes, every other kind the gate
 * sizes.
 */
#include "EditorSession.h"

#include "model/Kinds.h"

namespace korvane {

int EditorSession::elementSize(const QString& type, bool wantWidth) const {
    if (kindInfo(type).isPoint())
        return wantWidth ? pointWidth : pointHeight;
    return wantWidth ? gateWidth : gateHeight;
}

} // namespace korvane
