#pragma once

#include "model/ElProp.h"

#include <array>
#include <cstdint>
#include <vector>

namespace korvane {

class Editor;

// What the schematic view shows, read from the state: everything its picture depends on
// apart from which part of the schematic is in view (scrolling and resizing uncover new
// parts, which the window system asks to paint anyway).
struct ViewFrame {
    std::uint64_t elements = 0; // the document's drawing generation
    int selected = -1;          // the teal element; -1 while the connections editor shows
    int edited = -1;            // the green element while the connections editor shows, else -1
    bool straightWires = false;
    double scale = 1.0;
    // The level shown by each slot: 0 or 1 for a used input or output point, -1 otherwise.
    std::array<std::int8_t, kMaxElements> levels{};

    // The slots of the used input and output points: the only slots that show a level. They
    // change only with the drawing generation, so a frame reads the levels of these alone
    // instead of the whole table.
    struct Points {
        std::uint64_t elements = 0; // the drawing generation listed; 0 (no generation) at first
        std::vector<std::int16_t> inputs, outputs;
    };

    // `points` is brought up to date when the drawing generation has changed.
    static ViewFrame of(const Editor& s, bool editorShowing, Points& points);

    // Everything but the levels is equal: the two pictures differ at most in level texts.
    bool sameLayout(const ViewFrame& o) const {
        return elements == o.elements && selected == o.selected && edited == o.edited &&
               straightWires == o.straightWires && scale == o.scale;
    }
    // The slots whose level text differs between the two frames (of the same layout).
    std::vector<int> changedLevels(const ViewFrame& o) const;
};

} // namespace korvane
