#include "Tick.h"

#include "Evaluation.h"
#include "model/State.h"

namespace korvane {

void simulationTick(State& s, NetlistCache& netlist) {
    CalculateSignals(s, netlist);
    // The drawing pass drops the selection as it meets the first element while the
    // connections editor is showing; an empty table keeps it.
    if (s.views.connectionsEditorShowing() && s.selectedIndex != -1 && s.document.usedCount() > 0)
        s.EnableSelectionCommands(false);
}

void simulationTick(State& s) {
    NetlistCache netlist;
    simulationTick(s, netlist);
}

} // namespace korvane
