/*
 * Keeps the window state around a heap-owned document and passes selection and caption changes on
 * to the view hooks.
 */
#include "State.h"

namespace korvane {

// document_ is declared before the references, so it is built first and document, elements and
// history bind to its heap object.
State::State(const Seam& seam)
    : document_(std::make_unique<Document>()), prompts(seam.prompts), platform(seam.platform),
      views(seam.views), document(*document_), elements(document.elements()),
      history(document.history()) {}

void State::EnableSelectionCommands(bool enable) {
    selectionCommandsEnabled = enable;
    // Turning the commands off also clears the selection to -1, the no-selection value.
    if (!enable)
        selectedIndex = -1;
    views.selectionCommandsChanged(enable);
}

void State::setCaption(const QString& text) {
    caption = text;
    views.setCaption(text);
}

} // namespace korvane
