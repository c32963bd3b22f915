/*
 * Writes the document's compiled netlist as one structural Verilog module. verilogIdentifier makes
 * a name legal, and Names makes it unique within the module. verilogModule names the module, then
 * the input ports, the output ports and every other node through a single Names instance, and
 * emits port and wire declarations, constant assigns and one primitive instance per gate.
 * primitive picks the Verilog keyword from a gate's operation and its operand count.
 */
#include "VerilogExport.h"

#include "VerilogKeywords.h"

#include "session/Editor.h"
#include "sim/Netlist.h"

#include <QCryptographicHash>
#include <QSet>

namespace korvane::cli {

namespace {

// Only ASCII letters, digits, '_' and '$' pass; any other UTF-16 code unit, non-ASCII letters
// included, is replaced.
bool legalChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' ||
           u == '$';
}

// Hands out identifiers, each once.
class Names {
public:
    // Collisions take "_2", "_3" and so on until one is free, so "a" taken twice gives "a" and
    // then "a_2". The base is cut so that base plus suffix stays within kMaxVerilogIdentifier.
    QString take(const QString& name) {
        const QString base = verilogIdentifier(name);
        QString id = base;
        for (int n = 2; taken_.contains(id); ++n) {
            const QString suffix = QStringLiteral("_%1").arg(n);
            id = base.left(kMaxVerilogIdentifier - suffix.size()) + suffix;
        }
        taken_.insert(id);
        return id;
    }

private:
    QSet<QString> taken_;
};

// With one operand, AND, OR, XOR and COPY pass the input through and NAND, NOR and NOT invert it.
// Zero has no primitive and gives an empty name; verilogModule writes Zero gates as assigns
// instead.
const char* primitive(GateOp op, std::uint32_t inputs) {
    if (inputs == 1) { // one input: a buffer or an inverter
        switch (op) {
        case GateOp::And:
        case GateOp::Or:
        case GateOp::Xor:
        case GateOp::Copy:
            return "buf";
        case GateOp::Nand:
        case GateOp::Nor:
        case GateOp::Not:
            return "not";
        case GateOp::Zero:
            break;
        }
    }
    switch (op) {
    case GateOp::And:
        return "and";
    case GateOp::Nand:
        return "nand";
    case GateOp::Or:
        return "or";
    case GateOp::Nor:
        return "nor";
    case GateOp::Xor:
        return "xor";
    case GateOp::Copy:
        return "buf";
    case GateOp::Not:
        return "not";
    case GateOp::Zero:
        break;
    }
    return "";
}

QString level(bool v) {
    return v ? QStringLiteral("1'b1") : QStringLiteral("1'b0");
}

} // namespace

QString verilogIdentifier(const QString& name) {
    if (name.isEmpty())
        return QStringLiteral("n");
    QString id;
    id.reserve(name.size() + 1);
    for (const QChar c : name)
        id += legalChar(c) ? c : QLatin1Char('_');
    const char16_t first = id.at(0).unicode();
    if ((first >= '0' && first <= '9') || first == '$')
        id.prepend(QLatin1Char('_'));
    // The reserved-word check runs on the spelling after replacement and prefixing.
    if (verilogReservedWords().contains(id))
        id += QLatin1Char('_');
    if (id.size() > kMaxVerilogIdentifier) {
        // The start of the name, then a digest of the whole name: two long names that differ
        // anywhere get different identifiers.
        const QByteArray digest =
            QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
        const QString suffix = QStringLiteral("_h") + QString::fromLatin1(digest);
        id = id.left(kMaxVerilogIdentifier - suffix.size()) + suffix;
    }
    return id;
}

VerilogModule verilogModule(const Editor& s, const QString& moduleName) {
    const Netlist n = compileNetlist(s);
    Names names;
    const QString module = names.take(moduleName);

    // One net per node: the ports first, so that they keep the plainest names.
    std::vector<QString> net(std::size_t(n.nodeCount()));
    std::vector<Port> ports(std::size_t(n.nodeCount()), Port::None);
    QStringList inputs;
    QStringList outputs;
    // Inputs take names before outputs, and each side keeps slot order. ports also records every
    // node's kind for the declaration loop below.
    for (const Port side : {Port::In, Port::Out}) {
        for (int node = 0; node < n.zeroNode; ++node) {
            const elProp& e = s.elements[n.slotOfNode[std::size_t(node)]];
            ports[std::size_t(node)] = kindInfo(e.type).port;
            if (ports[std::size_t(node)] != side)
                continue;
            net[std::size_t(node)] = names.take(e.name);
            (side == Port::In ? inputs : outputs).append(net[std::size_t(node)]);
        }
    }
    // The remaining nodes take names only after every port, so a wire sharing a port's name gets
    // the suffix.
    for (int node = 0; node < n.zeroNode; ++node)
        if (net[std::size_t(node)].isEmpty())
            net[std::size_t(node)] = names.take(s.elements[n.slotOfNode[std::size_t(node)]].name);
    net[std::size_t(n.zeroNode)] = level(false); // an id that names no element reads 0

    QString text = QStringLiteral("// Written by korvane-cli from a Korvane document.\n") +
                   QStringLiteral("module %1(").arg(module) +
                   (inputs + outputs).join(QStringLiteral(", ")) + QStringLiteral(");\n");
    for (const QString& port : inputs)
        text += QStringLiteral("  input %1;\n").arg(port);
    for (const QString& port : outputs)
        text += QStringLiteral("  output %1;\n").arg(port);

    // Nodes driven by a gate count as computed; every other node below zeroNode gets a constant
    // assign of its element's stored value.
    std::vector<bool> computed(std::size_t(n.nodeCount()), false);
    for (const Netlist::Gate& g : n.gates)
        computed[g.node] = true;
    QString body;
    for (int node = 0; node < n.zeroNode; ++node) {
        const Port port = ports[std::size_t(node)];
        if (port == Port::In)
            continue;
        // Only internal nodes need a wire declaration, because outputs are already declared by
        // their output line.
        if (port != Port::Out)
            text += QStringLiteral("  wire %1;\n").arg(net[std::size_t(node)]);
        if (!computed[std::size_t(node)]) // never recomputed: keeps its level
            body += QStringLiteral("  assign %1 = %2;\n")
                        .arg(net[std::size_t(node)],
                             level(s.elements[n.slotOfNode[std::size_t(node)]].value));
    }
    // Zero gates become assigns of 1'b0, since there is no primitive for them.
    for (const Netlist::Gate& g : n.gates) {
        if (g.op == GateOp::Zero) {
            body += QStringLiteral("  assign %1 = %2;\n").arg(net[g.node], level(false));
            continue;
        }
        // Verilog gate primitives list the output first: node y with operands a and b gives "and
        // (y, a, b);".
        QStringList terminals{net[g.node]};
        for (std::uint32_t k = 0; k < g.count; ++k)
            terminals.append(net[n.operands[g.first + k]]);
        body +=
            QStringLiteral("  %1 (%2);\n")
                .arg(QLatin1String(primitive(g.op, g.count)), terminals.join(QStringLiteral(", ")));
    }
    // The body is collected separately so that every declaration comes before any assign or gate.
    text += body + QStringLiteral("endmodule\n");
    // hasLoop reports a netlist that is not acyclic; the text is written either way.
    return {text.toUtf8(), !n.acyclic};
}

} // namespace korvane::cli
