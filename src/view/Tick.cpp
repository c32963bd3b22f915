#include "Tick.h"

#include "Evaluation.h"
#include "session/Editor.h"

namespace korvane {

void simulationTick(Editor& s, NetlistCache& netlist) {
    CalculateSignals(s, netlist);
    // The drawing pass drops the selection as it meets the first element while the
    // connections editor is showing; an empty table keeps it.
    if (s.views.connectionsEditorShowing() && s.session.selectedIndex != -1 &&
        s.document.usedCount() > 0)
        s.EnableSelectionCommands(false);
}

void simulationTick(Editor& s) {
    NetlistCache netlist;
    simulationTick(s, netlist);
}

} // namespace korvane
