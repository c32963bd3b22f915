#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace korvane {
class Editor;
}

namespace korvane::cli {

// The input points and output points of the table, as pointSlots in slot order.
struct Points {
    std::vector<int> inputs;
    std::vector<int> outputs;
};

Points pointsOf(const Editor& s);

// The first used slot in slot order whose name is `name`, or -1.
int slotNamed(const Editor& s, const QString& name);

// The names of `pointSlots`, in order.
QStringList namesOf(const Editor& s, const std::vector<int>& pointSlots);

// "A=0, B=1": each name with its level.
QString levelsText(const QStringList& names, const std::vector<bool>& levels);

// "\"A\", \"B\"": the names in double quotes, separated by commas.
QString quotedNames(const QStringList& names);

// Points of another circuit matched by name: entry k is the slot among `pointSlots` named
// names[k] (the n-th name X takes the n-th slot named X), or -1 when none is left. The pointSlots
// that no name took go to `unmatched`, in order.
std::vector<int> matchByName(const Editor& s, const std::vector<int>& pointSlots,
                             const QStringList& names, std::vector<int>* unmatched);

// Switches the input points to `levels`, entry k for inputs[k].
void setInputs(Editor& s, const std::vector<int>& inputs, const std::vector<bool>& levels);

// The levels of the output points, entry k for outputs[k].
std::vector<bool> outputLevels(const Editor& s, const std::vector<int>& outputs);

} // namespace korvane::cli
