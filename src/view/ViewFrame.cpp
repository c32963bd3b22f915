/*
 * Snapshots what a view draws: the selection, the highlighted element, the wire style, the scale
 * and the levels of input and output points, with -1 for every other slot. The slot lists of
 * points are cached in Points and rebuilt only when the document's drawing generation changes, so
 * building a frame usually touches only those lists. changedLevels compares two frames slot by
 * slot.
 */
#include "ViewFrame.h"

#include "model/Kinds.h"
#include "session/Editor.h"

namespace korvane {

ViewFrame ViewFrame::of(const Editor& s, bool editorShowing, Points& points) {
    ViewFrame f;
    f.elements = s.document.drawingGeneration();
    // An unchanged drawing generation reuses the lists; a changed one rescans every slot.
    if (points.elements != f.elements) {
        points.inputs.clear();
        points.outputs.clear();
        for (int i = 0; i < kMaxElements; ++i) {
            const elProp& e = s.elements[i];
            if (e.used && e.type == InputType)
                points.inputs.push_back(static_cast<std::int16_t>(i));
            else if (e.used && e.type == OutputType)
                points.outputs.push_back(static_cast<std::int16_t>(i));
        }
        points.elements = f.elements;
    }
    // While the connections editor shows, nothing is drawn as selected and its highlighted element
    // is marked instead.
    f.selected = editorShowing ? -1 : s.session.selectedIndex;
    f.edited = editorShowing ? s.session.connectionsHighlight : -1;
    f.straightWires = s.session.connectionStyle == 1;
    f.scale = s.session.scale;
    // -1 marks slots that are not points, so a slot that stops being a point shows up in
    // changedLevels.
    f.levels.fill(-1);
    const Document::Levels& table = s.document.levels();
    for (const std::int16_t i : points.inputs)
        f.levels[std::size_t(i)] = std::int8_t(table.active[std::size_t(i)]);
    for (const std::int16_t i : points.outputs)
        f.levels[std::size_t(i)] = std::int8_t(table.value[std::size_t(i)]);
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
