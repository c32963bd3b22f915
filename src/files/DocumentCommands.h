#pragma once

#include <QString>

namespace korvane {

class Editor;

void newDocument(Editor& s);  // "Новый"
void openDocument(Editor& s); // "Открыть..."
// What "Открыть..." does once the user has picked `path` in its dialog, the document being
// empty and untitled: loads the file and, when it loaded, makes it the held, titled document.
void openDocumentFile(Editor& s, const QString& path);
void saveDocument(Editor& s);   // "Сохранить..."
void saveDocumentAs(Editor& s); // "Сохранить как..."
// The main window's close query: false keeps the window open.
bool mayCloseDocument(Editor& s);
// Makes `fileName` the current document (empty: none), holding the file while it exists,
// and shows it in the window title.
void SetDocumentFile(Editor& s, const QString& fileName);
// Takes the hold on the current document's file anew, if there is one and it exists; a
// failure is reported to the user.
void holdDocumentFile(Editor& s);

} // namespace korvane
