#pragma once

#include "EditorSession.h"
#include "document/Document.h"
#include "model/Seam.h"

namespace korvane {

// What an editing command works on: the document, the session around it and the seam to the
// outside. Only references: the parts are owned elsewhere (the application, or a
// StandaloneEditor).
class Editor {
public:
    Editor(Document& document, EditorSession& session, const Seam& seam);
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    Document& document;
    EditorSession& session;
    Prompts& prompts;
    PlatformServices& platform;
    ViewHooks& views;
    const Document::Elements& elements; // the table, read-only: writes go through `document`
    History& history;

    // Turns the commands that need a selection on or off; off also drops the selection.
    void EnableSelectionCommands(bool enable);
    void setCaption(const QString& text);
    void RefreshConnections() { views.refreshConnections(); }
    // Asks the views to lay the main window out again for the current elements.
    void layoutWindow() { views.layoutWindow(elements); }

    int placeAtPointer(int size, bool horizontal);
    // Gives a new element the size of its kind at the current scale and places it at the
    // pointer, as every command that adds an element does.
    void sizeAndPlaceAtPointer(elProp& e);
};

} // namespace korvane
