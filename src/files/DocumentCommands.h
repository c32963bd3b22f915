#pragma once

#include <QString>

namespace korvane {

class State;

void newDocument(State& s);  // "Новый"
void openDocument(State& s); // "Открыть..."
// What "Открыть..." does once the user has picked `path` in its dialog, the document being
// empty and untitled: loads the file and, when it loaded, makes it the held, titled document.
void openDocumentFile(State& s, const QString& path);
void saveDocument(State& s);   // "Сохранить..."
void saveDocumentAs(State& s); // "Сохранить как..."
// The main window's close query: false keeps the window open.
bool mayCloseDocument(State& s);
// Makes `fileName` the current document (empty: none), holding the file while it exists,
// and shows it in the window title.
void SetDocumentFile(State& s, const QString& fileName);
// Takes the hold on the current document's file anew, if there is one and it exists; a
// failure is reported to the user.
void holdDocumentFile(State& s);

} // namespace korvane
