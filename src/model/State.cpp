#include "State.h"

namespace korvane {

State::State(Ui& ui_)
    : document_(std::make_unique<Document>()), ui(ui_), document(*document_),
      elements(document.elements()), history(document.history()) {}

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
