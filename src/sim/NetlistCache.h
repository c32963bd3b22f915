#pragma once

#include "Netlist.h"
#include "model/ElProp.h"

#include <QString>
#include <array>
#include <vector>

namespace korvane {

// Keeps a table's netlist and compiles it again only when something it was compiled from has
// changed: a `used` flag, or of a used slot the id, the kind, the input count, the negation
// or an input entry the pass reads. Nobody has to report edits: the cache keeps a copy of
// each string it compiled from, and since Qt strings share their data until one is written,
// a table string that still shares its data with the copy holds the same text (any write to
// a shared string gives it new data, and data the copy keeps cannot be reused). Checking is a
// pointer comparison per string, far cheaper than compiling.
class NetlistCache {
public:
    const Netlist& netlistOf(const State& s);

    // Scratch levels for a pass, one per node.
    std::vector<std::uint8_t> levels;

private:
    bool matches(const State& s) const;
    void remember(const State& s);

    struct SlotSeen {
        int slot;
        std::int32_t inputCount;
        bool inverted;
        int entries; // input entries the pass reads
    };

    bool valid_ = false;
    Netlist netlist_;
    std::array<bool, kMaxElements> used_{};
    std::vector<SlotSeen> slots_;
    // Per used slot in slot order: its id, its kind and the input entries the pass reads, as
    // copies that keep their data alive, and that data.
    std::vector<QString> strings_;
    std::vector<const QChar*> data_;
};

} // namespace korvane
