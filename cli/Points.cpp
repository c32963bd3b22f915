/*
 * Helpers that find a circuit's input and output points, look slots up by name, match points
 * between circuits, and read or set levels. The searches walk the editor's slot array in index
 * order and skip unused slots, so their results are in slot order; the functions taking slot
 * vectors expect used slots.
 */
#include "Points.h"

#include "model/Kinds.h"
#include "session/Editor.h"

namespace korvane::cli {

Points pointsOf(const Editor& s) {
    Points points;
    for (int i = 0; i < kMaxElements; ++i) {
        const elProp& e = s.elements[i];
        if (!e.used)
            continue;
        // Whether a used element is an input or output point depends only on its kind's port;
        // every other element is skipped.
        const Port port = kindInfo(e.type).port;
        if (port == Port::In)
            points.inputs.push_back(i);
        else if (port == Port::Out)
            points.outputs.push_back(i);
    }
    return points;
}

int slotNamed(const Editor& s, const QString& name) {
    for (int i = 0; i < kMaxElements; ++i)
        if (s.elements[i].used && s.elements[i].name == name)
            return i;
    return -1;
}

QStringList namesOf(const Editor& s, const std::vector<int>& pointSlots) {
    QStringList names;
    for (const int slot : pointSlots)
        names.append(s.elements[slot].name);
    return names;
}

QString levelsText(const QStringList& names, const std::vector<bool>& levels) {
    QStringList parts;
    for (qsizetype k = 0; k < names.size(); ++k)
        parts.append(names[k] +
                     (levels[std::size_t(k)] ? QStringLiteral("=1") : QStringLiteral("=0")));
    return parts.join(QStringLiteral(", "));
}

QString quotedNames(const QStringList& names) {
    QStringList quoted;
    for (const QString& name : names)
        quoted.append(QLatin1Char('"') + name + QLatin1Char('"'));
    return quoted.join(QStringLiteral(", "));
}

std::vector<int> matchByName(const Editor& s, const std::vector<int>& pointSlots,
                             const QStringList& names, std::vector<int>* unmatched) {
    std::vector<bool> taken(pointSlots.size(), false);
    std::vector<int> matched;
    matched.reserve(std::size_t(names.size()));
    // Each name takes the first untaken slot of that name, so duplicates pair in order: names [A,
    // A] against slots 3 and 7 both named A give [3, 7], and a third A would get -1.
    for (const QString& name : names) {
        int slot = -1;
        for (std::size_t k = 0; k < pointSlots.size() && slot < 0; ++k)
            if (!taken[k] && s.elements[pointSlots[k]].name == name) {
                taken[k] = true;
                slot = pointSlots[k];
            }
        matched.push_back(slot);
    }
    // Cleared first, so it holds only this call's leftovers; `unmatched` must not be null.
    unmatched->clear();
    for (std::size_t k = 0; k < pointSlots.size(); ++k)
        if (!taken[k])
            unmatched->push_back(pointSlots[k]);
    return matched;
}

// Goes through document.edit to change each input; `levels` needs at least as many entries as
// `inputs`.
void setInputs(Editor& s, const std::vector<int>& inputs, const std::vector<bool>& levels) {
    for (std::size_t k = 0; k < inputs.size(); ++k)
        s.document.edit(inputs[k]).active = levels[k];
}

std::vector<bool> outputLevels(const Editor& s, const std::vector<int>& outputs) {
    std::vector<bool> levels;
    levels.reserve(outputs.size());
    // Reads each element's current value, so the levels reflect the last evaluation of the
    // circuit.
    for (const int slot : outputs)
        levels.push_back(s.elements[slot].value);
    return levels;
}

} // namespace korvane::cli
