#pragma once

#include "ElementCensus.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace korvane::cli {

// The rules a task sets on how a circuit is built. Read from a small text file, one setting a
// line:
//
//     # comment (also after a value)
//     allowed-kinds = AND, OR, NOT      gate kinds a circuit may use (points always may)
//     max-elements = 10                 elements of every kind, points included
//     max-gates = 6                     elements that are not points
//     max-gate-inputs = 2               inputs of the widest gate (NOT has 1)
//     required-points = A, B, S, C      points (input or output) that must exist by name
//     negated-own-kind = yes            NAND and NOR are kinds of their own (default: no)
//     penalty = 25                      points off (of 100) for each broken rule (default 100)
//     penalty max-gates = 50            points off for breaking that rule
struct Rules {
    std::optional<QStringList> allowedKinds;
    std::optional<int> maxElements;
    std::optional<int> maxGates;
    std::optional<int> maxGateInputs;
    QStringList requiredPoints;
    bool negatedOwnKind = false;
    double penalty = 100;
    QHash<QString, double> penalties; // per rule, over `penalty`

    double penaltyOf(const QString& rule) const { return penalties.value(rule, penalty); }
};

// The rules of a file's text (UTF-8, UTF-16 with a mark, or Windows-1251); nullopt with
// `error` set to "line N: ..." when a line is not a known setting with a valid value.
std::optional<Rules> parseRules(const QByteArray& text, QString* error);

struct BrokenRule {
    QString rule; // the setting's name, "max-gates"
    QString text; // what is wrong, "7 gates, at most 6"
    double penalty;
};

// The rules a circuit breaks, in the order of the settings above; `pointNames` are the names
// of its input and output points.
std::vector<BrokenRule> brokenRules(const Rules& rules, const ElementCensus& census,
                                    const QStringList& pointNames);

} // namespace korvane::cli
