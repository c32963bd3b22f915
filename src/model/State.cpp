#include "State.h"

#include <chrono>

namespace korvane {

State::State(Ui& ui_) : ui(ui_) {
    random.seed(static_cast<std::mt19937::result_type>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

int State::usedCount() const {
    int n = 0;
    for (const elProp& e : elements)
        n += e.used ? 1 : 0;
    return n;
}

void State::EnableSelectionCommands(bool enable) {
    selectionCommandsEnabled = enable;
    if (!enable)
        selectedIndex = -1;
    ui.selectionCommandsChanged(enable);
}

void State::setCaption(const QString& text) {
    caption = text;
    ui.setCaption(text);
}

} // namespace korvane
