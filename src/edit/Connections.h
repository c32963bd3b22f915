#pragma once

#include <QString>

namespace korvane {

class State;

// Wires are stored twice by id: the load's id in the driver's `outputs`, the driver's id in
// the load's `inputs`. With toInput, `other` drives `subject`; otherwise `subject` drives
// `other`. Both sides are always written together: when either list has neither the partner
// nor a free entry, nothing changes.
void SetConnection(State& s, int subject, int other, bool toInput);
// Removes every entry naming the partner on both sides.
void DelConnection(State& s, int subject, int other, bool toInput);
// Removes the element's id from every partner's lists; its own lists stay as they are.
void UnlinkElement(State& s, int slot);
// Packs the non-empty entries of every slot's lists to the front, keeping their order.
void PackConnections(State& s);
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
