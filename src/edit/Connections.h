#pragma once

#include <QString>

namespace korvane {

class State;

// Non-empty entries of the element's `inputs`, dangling ids included.
int CountUsedInputs(const State& s, int slot);
// " (2-И)", " (Точка входа)", ...: what follows the name in the connections editor.
QString KindLabel(const State& s, int slot);
QString ElementTitle(const State& s, int slot);

// The connections editor's commands on its current element c and a chosen partner e. The
// connecting ones check their admission and warn (owner the editor) instead of changing
// anything; every command that goes ahead records itself. A command on a free or invalid
// slot, or joining an element to itself, does nothing.
void ConnectInput(State& s, int c, int e);
void DisconnectInput(State& s, int c, int e);
void ConnectOutput(State& s, int c, int e);
void DisconnectOutput(State& s, int c, int e);

} // namespace korvane
