/*
 * Compiles the editor's element table into a flat netlist and evaluates it. Each used slot becomes
 * a node, and one extra node stands for ids that name nothing. Each element that reads inputs
 * becomes a gate whose operands sit in one shared array, and sweepOrder sorts the gates so each
 * follows its drivers. loadLevels fills one byte per node, runPass evaluates the gates in table
 * order, and storeLevels writes the gate outputs back. runSweep instead evaluates 64 rows per word
 * in sweep order.
 */
#include "Netlist.h"

#include "session/Editor.h"

#include <QHash>
#include <algorithm>

namespace korvane {

namespace {

// Entries read by gates that read their input count; damaged data may claim more inputs than
// exist.
int readableInputs(const elProp& e) {
    return std::clamp(e.inputCount, 0, kMaxLinks);
}

// A count-reading gate with no connected input is forced to Zero. Otherwise an inverted element
// takes the negated operation only if its kind accepts negation; other kinds ignore the flag.
GateOp gateOp(const KindInfo& k, bool inverted, bool connected) {
    if (k.reads == InputsRead::Count && !connected)
        return GateOp::Zero;
    return k.takesNegation && inverted ? k.negatedOp : k.op;
}

// Kahn's order of the gates by their gate drivers; empty when some gates form a cycle.
std::vector<Netlist::Gate> sweepOrder(const Netlist& n) {
    std::vector<int> gateOfNode(std::size_t(n.nodeCount()), -1);
    for (std::size_t g = 0; g < n.gates.size(); ++g)
        gateOfNode[n.gates[g].node] = int(g);
    // waiting counts one entry per gate-driven operand, so a gate that reads the same driver twice
    // waits twice and is released only after two decrements.
    std::vector<int> waiting(n.gates.size(), 0);
    std::vector<std::vector<int>> readers(n.gates.size());
    for (std::size_t g = 0; g < n.gates.size(); ++g) {
        const Netlist::Gate& gate = n.gates[g];
        for (std::uint32_t k = 0; k < gate.count; ++k) {
            const int driver = gateOfNode[n.operands[gate.first + k]];
            if (driver >= 0) {
                ++waiting[g];
                readers[std::size_t(driver)].push_back(int(g));
            }
        }
    }
    std::vector<int> ready;
    for (std::size_t g = 0; g < n.gates.size(); ++g)
        if (waiting[g] == 0)
            ready.push_back(int(g));
    std::vector<Netlist::Gate> order;
    order.reserve(n.gates.size());
    // ready doubles as the queue: next walks through it while released gates are appended to its
    // end.
    for (std::size_t next = 0; next < ready.size(); ++next) {
        const int g = ready[next];
        order.push_back(n.gates[std::size_t(g)]);
        for (const int reader : readers[std::size_t(g)])
            if (--waiting[std::size_t(reader)] == 0)
                ready.push_back(reader);
    }
    if (order.size() != n.gates.size())
        order.clear();
    return order;
}

} // namespace

Netlist compileNetlist(const Editor& s) {
    Netlist n;
    std::array<int, kMaxElements> nodeOfSlot;
    nodeOfSlot.fill(-1);
    for (int i = 0; i < kMaxElements; ++i) {
        if (!s.elements[i].used)
            continue;
        // Nodes number the used slots in slot order. Example: slots 2, 5 and 9 used give nodes 0,
        // 1 and 2, and zeroNode 3.
        nodeOfSlot[std::size_t(i)] = int(n.slotOfNode.size());
        n.slotOfNode.push_back(std::int16_t(i));
    }
    n.zeroNode = int(n.slotOfNode.size());
    n.inputNode.assign(std::size_t(n.nodeCount()), false);
    n.readBefore.assign(std::size_t(n.nodeCount()), 0);

    // Each id names the first used slot bearing it: inserting from the top down leaves the
    // lowest one.
    QHash<QString, int> nodeOfId;
    nodeOfId.reserve(n.zeroNode);
    for (int node = n.zeroNode - 1; node >= 0; --node)
        nodeOfId.insert(s.elements[n.slotOfNode[std::size_t(node)]].id, node);

    for (int node = 0; node < n.zeroNode; ++node) {
        const elProp& e = s.elements[n.slotOfNode[std::size_t(node)]];
        const KindInfo& k = kindInfo(e.type);
        n.inputNode[std::size_t(node)] = k.port == Port::In;
        if (k.reads == InputsRead::None)
            continue;
        const bool single = k.reads == InputsRead::First;
        // Single-input kinds read only entry 0, and the others read up to their clamped count.
        // Empty entries are skipped, so gate.count counts only the ids present; an id with no
        // element resolves to the zero node.
        const int entries = single ? 1 : readableInputs(e);
        Netlist::Gate gate{std::uint16_t(node), GateOp::Zero, std::uint32_t(n.operands.size()), 0};
        for (int k = 0; k < entries; ++k) {
            const QString& id = e.inputs[std::size_t(k)];
            if (id.isEmpty())
                continue;
            n.operands.push_back(std::uint16_t(nodeOfId.value(id, n.zeroNode)));
        }
        gate.count = std::uint32_t(n.operands.size()) - gate.first;
        if (single && gate.count == 0)
            continue; // keeps its level
        gate.op = gateOp(k, e.inverted, gate.count > 0);
        // A Zero gate keeps no operands: the ones just appended are dropped, so the shared array
        // holds only what evaluate reads.
        if (gate.op == GateOp::Zero) {
            n.operands.resize(gate.first);
            gate.count = 0;
        }
        // Marks every node this gate reads that sits at or after its own node. Gates follow node
        // order, so such a node is written, if at all, later in the pass or by this gate itself.
        for (std::uint32_t k = 0; k < gate.count; ++k)
            if (const std::uint16_t driver = n.operands[gate.first + k]; driver >= node)
                n.readBefore[driver] = 1;
        n.gates.push_back(gate);
    }
    n.sweep = sweepOrder(n);
    // A netlist with no gates counts as acyclic even though its sweep is empty; otherwise an empty
    // sweep means a cycle.
    n.acyclic = n.gates.empty() || !n.sweep.empty();
    return n;
}

namespace {

// One gate on levels of type T, `ones` being the all-rows-at-1 value.
template <typename T>
T evaluate(const Netlist::Gate& g, const std::uint16_t* operands, const T* levels, T ones) {
    const std::uint16_t* in = operands + g.first;
    const std::uint32_t count = g.count;
    switch (g.op) {
    case GateOp::Copy:
        return levels[in[0]];
    case GateOp::Not:
        return levels[in[0]] ^ ones;
    case GateOp::And:
    case GateOp::Nand: {
        // And starts from all ones and Or from 0, so with no operands And gives ones and Or gives
        // 0.
        T acc = ones;
        for (std::uint32_t k = 0; k < count; ++k)
            acc &= levels[in[k]];
        return g.op == GateOp::And ? acc : acc ^ ones;
    }
    case GateOp::Or:
    case GateOp::Nor: {
        T acc = 0;
        for (std::uint32_t k = 0; k < count; ++k)
            acc |= levels[in[k]];
        return g.op == GateOp::Or ? acc : acc ^ ones;
    }
    case GateOp::Xor: {
        T acc = 0;
        for (std::uint32_t k = 0; k < count; ++k)
            acc ^= levels[in[k]];
        return acc;
    }
    case GateOp::Zero:
        break;
    }
    return 0;
}

} // namespace

void loadLevels(const Netlist& n, const Editor& s, std::uint8_t* levels) {
    const Document::Levels& table = s.document.levels();
    for (int node = 0; node < n.zeroNode; ++node) {
        const std::size_t slot(n.slotOfNode[std::size_t(node)]);
        levels[node] = n.inputNode[std::size_t(node)] ? table.active[slot] : table.value[slot];
    }
    levels[n.zeroNode] = 0; // an id that names no element reads as 0
}

void storeLevels(const Netlist& n, const std::uint8_t* levels, Editor& s) {
    for (const Netlist::Gate& g : n.gates)
        s.document.setLevel(n.slotOfNode[g.node], levels[g.node] != 0);
}

PassResult runPass(const Netlist& n, std::uint8_t* levels) {
    const std::uint16_t* operands = n.operands.data();
    const std::uint8_t* readBefore = n.readBefore.data();
    std::uint8_t changed = 0;
    std::uint8_t unsettled = 0;
    for (const Netlist::Gate& g : n.gates) {
        // Levels update in place in table order, so a gate sees the new value of any earlier gate
        // in the same pass.
        const std::uint8_t v = evaluate<std::uint8_t>(g, operands, levels, 1);
        const std::uint8_t diff = levels[g.node] ^ v;
        levels[g.node] = v;
        changed |= diff;
        // Example: a node flips from 0 to 1 after a gate at or before it in the table has read it.
        // diff 1 and readBefore 1 make the pass report itself unsettled.
        unsettled |= diff & readBefore[g.node];
    }
    return {changed != 0, unsettled == 0};
}

// Each uint64_t carries 64 rows, one per bit. Because of the sweep order, every gate's gate
// drivers are computed before it, so one sweep covers all gates.
void runSweep(const Netlist& n, std::uint64_t* levels) {
    const std::uint16_t* operands = n.operands.data();
    for (const Netlist::Gate& g : n.sweep)
        levels[g.node] = evaluate<std::uint64_t>(g, operands, levels, ~std::uint64_t(0));
}

} // namespace korvane
