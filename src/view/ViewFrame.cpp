#include "ViewFrame.h"

#include "model/Kinds.h"
#include "model/State.h"

#include <memory>

namespace korvane {

namespace {
// Equal in everything the drawing reads besides the levels.
bool sameDrawing(const elProp& a, const elProp& b) {
    return a.used == b.used && a.x == b.x && a.y == b.y && a.width == b.width &&
           a.height == b.height && a.hasOutput == b.hasOutput && a.inverted == b.inverted &&
           a.inputCount == b.inputCount && a.type == b.type && a.id == b.id && a.name == b.name &&
           a.outputs == b.outputs && a.inputs == b.inputs;
}

struct TableSeen {
    std::uint64_t version = 0;
    std::unique_ptr<std::array<elProp, kMaxElements>> copy; // on the heap: the table is large
};
} // namespace

std::uint64_t elementsVersion(const State& s) {
    static TableSeen seen;
    bool same = seen.copy != nullptr;
    for (int i = 0; same && i < kMaxElements; ++i)
        same = sameDrawing(s.elements[i], (*seen.copy)[i]);
    if (!same) {
        if (!seen.copy)
            seen.copy = std::make_unique<std::array<elProp, kMaxElements>>();
        *seen.copy = s.elements;
        ++seen.version;
    }
    return seen.version;
}

ViewFrame ViewFrame::of(const State& s, bool editorShowing) {
    ViewFrame f;
    f.elements = elementsVersion(s);
    f.selected = editorShowing ? -1 : s.selectedIndex;
    f.edited = editorShowing ? s.connectionsHighlight : -1;
    f.straightWires = s.connectionStyle == 1;
    f.scale = s.scale;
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
