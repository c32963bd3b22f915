#pragma once

#include <QString>

namespace korvane {

class Editor;

// Non-empty entries of the element's `inputs`, dangling ids included.
int CountUsedInputs(const Editor& s, int slot);
// " (2-И)", " (Точка входа)", ...: what follows the name in the connections editor.
QString KindLabel(const Editor& s, int slot);
QString ElementTitle(const Editor& s, int slot);

// The connections editor's commands on its current element c and a chosen partner e. The
// connecting ones check their admission and warn (owner the editor) instead of changing
// anything; every command that goes ahead records itself. A command on a free or invalid
// slot, or joining an element to itself, does nothing.
void ConnectInput(Editor& s, int c, int e);
void DisconnectInput(Editor& s, int c, int e);
void ConnectOutput(Editor& s, int c, int e);
void DisconnectOutput(Editor& s, int c, int e);

} // namespace korvane
