/*
 * Counts the used element slots by kind name, and also counts the gates and finds the widest one.
 * kindName maps each element to a report name, and rank puts these names in report order. censusOf
 * gathers the counts in first-seen order, then sorts them by rank.
 */
#include "ElementCensus.h"

#include "model/Kinds.h"
#include "session/Editor.h"

#include <algorithm>

namespace korvane::cli {

namespace {

QString kindName(const elProp& e, bool negatedOwnKind) {
    const KindInfo& k = kindInfo(e.type);
    switch (k.kind) {
    case ElementKind::Input:
        return QStringLiteral("INPUT");
    case ElementKind::Output:
        return QStringLiteral("OUTPUT");
    case ElementKind::And:
        // An inverted AND becomes NAND only with negatedOwnKind; NOT and XOR keep their names
        // whatever `inverted` holds.
        return negatedOwnKind && e.inverted ? QStringLiteral("NAND") : QStringLiteral("AND");
    case ElementKind::Or:
        return negatedOwnKind && e.inverted ? QStringLiteral("NOR") : QStringLiteral("OR");
    case ElementKind::Not:
        return QStringLiteral("NOT");
    case ElementKind::Xor:
        return QStringLiteral("XOR");
    case ElementKind::Other:
        break;
    }
    return QStringLiteral("OTHER");
}

// The place of a kind name in reports: points, then gates in the order of kGateKindNames.
int rank(const QString& kind) {
    static const QStringList order = {QStringLiteral("INPUT"), QStringLiteral("OUTPUT"),
                                      QStringLiteral("AND"),   QStringLiteral("OR"),
                                      QStringLiteral("NOT"),   QStringLiteral("XOR"),
                                      QStringLiteral("NAND"),  QStringLiteral("NOR")};
    const qsizetype at = order.indexOf(kind);
    // A name not in the list, such as OTHER, ranks 8, after every listed kind.
    return at < 0 ? int(order.size()) : int(at);
}

} // namespace

int ElementCensus::count(const QString& kind) const {
    // Linear search over the few kind entries; a kind that never occurred counts 0.
    for (const auto& [name, n] : kinds)
        if (name == kind)
            return n;
    return 0;
}

ElementCensus censusOf(const Editor& s, bool negatedOwnKind) {
    ElementCensus census;
    for (int i = 0; i < kMaxElements; ++i) {
        const elProp& e = s.elements[i];
        if (!e.used)
            continue;
        ++census.elements;
        const QString kind = kindName(e, negatedOwnKind);
        const auto found = std::find_if(census.kinds.begin(), census.kinds.end(),
                                        [&](const auto& entry) { return entry.first == kind; });
        if (found == census.kinds.end())
            census.kinds.emplace_back(kind, 1);
        else
            ++found->second;
        const KindInfo& k = kindInfo(e.type);
        // Points count among elements and kinds but not among gates, and they do not affect
        // widestGate.
        if (k.isPoint())
            continue;
        ++census.gates;
        // A gate with an input count uses it, clamped to 0..kMaxLinks. Any other gate counts 1 if
        // it reads its first input, else 0.
        const int width = k.takesCount ? std::clamp(e.inputCount, 0, kMaxLinks)
                                       : (k.reads == InputsRead::First ? 1 : 0);
        census.widestGate = std::max(census.widestGate, width);
    }
    std::stable_sort(census.kinds.begin(), census.kinds.end(),
                     [](const auto& a, const auto& b) { return rank(a.first) < rank(b.first); });
    return census;
}

} // namespace korvane::cli
