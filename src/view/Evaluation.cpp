/*
 * Runs single evaluation passes by loading the table's levels into the cache's scratch buffer,
 * running one pass over the netlist and storing the levels back. It also reads an element's level
 * by id.
 */
#include "Evaluation.h"

#include "model/Kinds.h"
#include "session/Editor.h"
#include "sim/NetlistCache.h"

namespace korvane {

PassResult EvaluationPass(Editor& s, NetlistCache& cache) {
    const Netlist& n = cache.netlistOf(s);
    std::vector<std::uint8_t>& levels = cache.levels;
    // Resized on every call, because a recompiled netlist can have a different node count.
    levels.resize(std::size_t(n.nodeCount()));
    loadLevels(n, s, levels.data());
    const PassResult result = runPass(n, levels.data());
    storeLevels(n, levels.data(), s);
    return result;
}

void CalculateSignals(Editor& s) {
    // A fresh cache compiles the netlist for this call alone.
    NetlistCache cache;
    EvaluationPass(s, cache);
}

bool GetValueById(const Editor& s, const QString& id) {
    const int slot = s.document.findElementById(id);
    if (slot < 0)
        return false;
    return levelOf(s.elements[slot]);
}

} // namespace korvane
