#include "State.h"

#include <chrono>

namespace korvane {

State::State(Ui& ui_) : ui(ui_) {
    historySlots.fill(0);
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

void State::PushHistory(const QString& text, int slot) {
    QString record = text;
    if (!record.contains(QLatin1Char('<')))
        record += QLatin1Char('<');
    history[historyPos] = record;
    historySlots[historyPos] = slot;
    historyPos += 1;
    if (historyPos == kHistorySize) {
        // A full history is reduced to its newest record.
        history[0] = history[kHistorySize - 1];
        historySlots[0] = historySlots[kHistorySize - 1];
        historyPos = 1;
    }
    for (int i = historyPos; i < kHistorySize; ++i)
        history[i].clear();
}

void State::ClearHistory() {
    for (QString& h : history)
        h.clear();
    historyPos = 0;
}

void State::setCaption(const QString& text) {
    caption = text;
    ui.setCaption(text);
}

} // namespace korvane
