#pragma once

namespace korvane {

class Editor;

// The commands on one element, shared by the main menu (which runs them on the selected
// element) and the element context menu (on the right-clicked one). Each does nothing for a
// slot that is not in use, -1 included.
using ElementCommand = void (*)(Editor& s, int slot);

// Flips an input point's switch; other kinds are left alone. Not recorded in the history:
// the new level reaches the gates on the next tick.
void switchInputPoint(Editor& s, int slot);
// Makes the element the connections editor's and shows the editor without blocking.
void editConnections(Editor& s, int slot);
// Cut, copy and delete through CopyRemoveElement.
void cutElement(Editor& s, int slot);
void copyElement(Editor& s, int slot);
void deleteElement(Editor& s, int slot);
// Runs the rename dialog for the element, then refreshes the connections editor.
void renameElement(Editor& s, int slot);
// Shows the element's properties in their modal dialog.
void showElementProperties(Editor& s, int slot);

} // namespace korvane
