#include "TruthTable.h"

#include "Settle.h"
#include "model/State.h"

namespace korvane::cli {

QStringList tableHeader(const State& s, const Points& points) {
    QStringList header;
    for (const int slot : points.inputs)
        header.append(s.elements[slot].name);
    for (const int slot : points.outputs)
        header.append(s.elements[slot].name);
    return header;
}

std::vector<bool> rowLevels(std::uint32_t row, int inputCount) {
    std::vector<bool> levels(static_cast<std::size_t>(inputCount));
    for (int k = 0; k < inputCount; ++k)
        levels[std::size_t(k)] = (row >> (inputCount - 1 - k)) & 1U;
    return levels;
}

std::optional<std::vector<bool>> evaluateRow(State& s, const Points& points,
                                             const std::vector<bool>& inputs) {
    setInputs(s, points.inputs, inputs);
    if (!settle(s))
        return std::nullopt;
    return outputLevels(s, points.outputs);
}

QStringList rowFields(const std::vector<bool>& inputs, const std::vector<bool>& outputs) {
    QStringList fields;
    for (const bool b : inputs)
        fields.append(b ? QStringLiteral("1") : QStringLiteral("0"));
    for (const bool b : outputs)
        fields.append(b ? QStringLiteral("1") : QStringLiteral("0"));
    return fields;
}

} // namespace korvane::cli
