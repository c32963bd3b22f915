#pragma once

#include "Netlist.h"

#include <cstdint>
#include <vector>

namespace korvane {

class Editor;

// Keeps a table's netlist and compiles it again only when the document has changed since:
// the document's generation names both the table and its state, so checking is one
// comparison, far cheaper than compiling. Levels written back by a pass are no change.
class NetlistCache {
public:
    const Netlist& netlistOf(const Editor& s);

    // Scratch levels for a pass, one per node.
    std::vector<std::uint8_t> levels;

private:
    bool valid_ = false;
    std::uint64_t generation_ = 0;
    Netlist netlist_;
};

} // namespace korvane
