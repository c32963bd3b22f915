#pragma once

namespace korvane {

class State;

// The commands on one element, shared by the main menu (which runs them on the selected
// element) and the element context menu (on the right-clicked one). Each does nothing for a
// slot that is not in use, -1 included.
using ElementCommand = void (*)(State& s, int slot);

// Flips an input point's switch; other kinds are left alone. Not recorded in the history:
// the new level reaches the gates on the next tick.
void switchInputPoint(State& s, int slot);
// Makes the element the connections editor's and shows the editor without blocking.
void editConnections(State& s, int slot);
// Cut, copy and delete through CopyRemoveElement.
void cutElement(State& s, int slot);
void copyElement(State& s, int slot);
void deleteElement(State& s, int slot);
// Runs the rename dialog for the element, then refreshes the connections editor.
void renameElement(State& s, int slot);
// Shows the element's properties in their modal dialog.
void showElementProperties(State& s, int slot);

} // namespace korvane
