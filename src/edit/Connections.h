#pragma once

#include <QString>

namespace korvane {

class State;

// Wires are stored twice by id: the load's id in the driver's `outputs`, the driver's id in
// the load's `inputs`. With toInput, `other` drives `subject`; otherwise `subject` drives
// `other`.
void SetConnection(State& s, int subject, int other, bool toInput);
void DelConnection(State& s, int subject, int other, bool toInput);
// Removes the element's id from every partner's lists; its own lists stay as they are.
void UnlinkElement(State& s, int slot);
// Packs the non-empty entries of every slot's lists to the front, keeping their order.
void PackConnections(State& s);
int CountUsedInputs(const State& s, int slot);
QString KindLabel(const State& s, int slot);
QString ElementTitle(const State& s, int slot);

// The connections editor's commands on its current element c and a chosen partner e; each
// checks its admission, warns (owner the editor) or changes and records.
void ConnectInput(State& s, int c, int e);
void DisconnectInput(State& s, int c, int e);
void ConnectOutput(State& s, int c, int e);
void DisconnectOutput(State& s, int c, int e);

} // namespace korvane
