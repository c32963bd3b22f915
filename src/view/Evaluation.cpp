#include "Evaluation.h"

#include "model/Kinds.h"
#include "session/Editor.h"
#include "sim/NetlistCache.h"

namespace korvane {

PassResult EvaluationPass(Editor& s, NetlistCache& cache) {
    const Netlist& n = cache.netlistOf(s);
    std::vector<std::uint8_t>& levels = cache.levels;
    levels.resize(std::size_t(n.nodeCount()));
    const Document::Levels& table = s.document.levels();
    for (int node = 0; node < n.zeroNode; ++node) {
        const std::size_t slot(n.slotOfNode[std::size_t(node)]);
        levels[std::size_t(node)] =
            n.inputNode[std::size_t(node)] ? table.active[slot] : table.value[slot];
    }
    levels[std::size_t(n.zeroNode)] = 0; // an id that names no element reads as 0
    const PassResult result = runPass(n, levels.data());
    for (const Netlist::Gate& g : n.gates)
        s.document.setLevel(n.slotOfNode[g.node], levels[g.node] != 0);
    return result;
}

void CalculateSignals(Editor& s) {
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
