#pragma once

#include <QString>
#include <vector>

namespace korvane {
class Editor;
}

namespace korvane::cli {

// The input points and output points of the table, as slots in slot order.
struct Points {
    std::vector<int> inputs;
    std::vector<int> outputs;
};

Points pointsOf(const Editor& s);

// The first used slot in slot order whose name is `name`, or -1.
int slotNamed(const Editor& s, const QString& name);

// Switches the input points to `levels`, entry k for inputs[k].
void setInputs(Editor& s, const std::vector<int>& inputs, const std::vector<bool>& levels);

// The levels of the output points, entry k for outputs[k].
std::vector<bool> outputLevels(const Editor& s, const std::vector<int>& outputs);

} // namespace korvane::cli
