#include "ViewFrame.h"

#include "model/Kinds.h"
#include "session/Editor.h"

namespace korvane {

ViewFrame ViewFrame::of(const Editor& s, bool editorShowing) {
    ViewFrame f;
    f.elements = s.document.drawingGeneration();
    f.selected = editorShowing ? -1 : s.session.selectedIndex;
    f.edited = editorShowing ? s.session.connectionsHighlight : -1;
    f.straightWires = s.session.connectionStyle == 1;
    f.scale = s.session.scale;
    for (int i = 0; i < kMaxElements; ++i) {
        const elProp& e = s.elements[i];
        std::int8_t level = -1;
        if (e.used && e.type == InputType)
            level = e.active ? 1 : 0;
        else if (e.used && e.type == OutputType)
            level = e.value ? 1 : 0;
        f.levels[i] = level;
    }
    return f;
}

std::vector<int> ViewFrame::changedLevels(const ViewFrame& o) const {
    std::vector<int> changed;
    for (int i = 0; i < kMaxElements; ++i)
        if (levels[i] != o.levels[i])
            changed.push_back(i);
    return changed;
}

} // namespace korvane
