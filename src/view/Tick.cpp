#include "Tick.h"

#include "Evaluation.h"
#include "model/State.h"

namespace korvane {

void DrawEngineTick(State& s) {
    CalculateSignals(s);
    if (s.ui.connectionsEditorShowing() && s.selectedIndex != -1)
        s.EnableSelectionCommands(false);
}

} // namespace korvane
