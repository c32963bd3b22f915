#include "NetlistCache.h"

#include "model/Kinds.h"
#include "model/State.h"

namespace korvane {

const Netlist& NetlistCache::netlistOf(const State& s) {
    const std::uint64_t generation = s.document.generation();
    if (!valid_ || generation != generation_) {
        netlist_ = compileNetlist(s);
        generation_ = generation;
        valid_ = true;
    }
    return netlist_;
}

} // namespace korvane
