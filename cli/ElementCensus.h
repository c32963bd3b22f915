#pragma once

#include <QString>
#include <utility>
#include <vector>

namespace korvane {
class Editor;
}

namespace korvane::cli {

// The kinds as grading names them: INPUT and OUTPUT points, the gates AND, OR, NOT, XOR, and
// NAND and NOR when negated gates count as kinds of their own; OTHER for a kind the program
// does not know (a damaged or foreign document).
inline constexpr const char* kGateKindNames[] = {"AND", "OR", "NOT", "XOR", "NAND", "NOR"};

// What a circuit is built of.
struct ElementCensus {
    std::vector<std::pair<QString, int>> kinds; // kind name and count, in the order above
    int elements = 0;                           // every element, points included
    int gates = 0;                              // every element that is not a point
    int widestGate = 0;                         // the most inputs of a gate (1 for NOT)

    int count(const QString& kind) const;
};

// Counts the used elements of `s` by kind; with `negatedOwnKind` a negated AND is a NAND and a
// negated OR a NOR, otherwise they count as AND and OR.
ElementCensus censusOf(const Editor& s, bool negatedOwnKind);

} // namespace korvane::cli
