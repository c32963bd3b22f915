#include "Connections.h"

#include "model/State.h"

namespace korvane {

void SetConnection(State&, int, int, bool) {}
void DelConnection(State&, int, int, bool) {}
void UnlinkElement(State&, int) {}
void PackConnections(State&) {}
int CountUsedInputs(const State&, int) {
    return 0;
}
QString KindLabel(const State&, int) {
    return {};
}
QString ElementTitle(const State& s, int slot) {
    return s.elements[slot].name + KindLabel(s, slot);
}
void ConnectInput(State&, int, int) {}
void DisconnectInput(State&, int, int) {}
void ConnectOutput(State&, int, int) {}
void DisconnectOutput(State&, int, int) {}

} // namespace korvane
