/*
 * Returns the cached netlist, compiling it again on first use or whenever the document's
 * generation differs from the one last compiled.
 */
#include "NetlistCache.h"

#include "model/Kinds.h"
#include "session/Editor.h"

namespace korvane {

const Netlist& NetlistCache::netlistOf(const Editor& s) {
    const std::uint64_t generation = s.document.generation();
    if (!valid_ || generation != generation_) {
        netlist_ = compileNetlist(s);
        generation_ = generation;
        valid_ = true;
    }
    return netlist_;
}

} // namespace korvane
