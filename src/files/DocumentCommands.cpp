#include "DocumentCommands.h"

#include "model/State.h"

namespace korvane {

void N6Click(State&) {}
void N7Click(State&) {}
void N9Click(State&) {}
void N40Click(State&) {}
bool FormCloseQuery(State&) {
    return true;
}
void SetDocumentFile(State&, const QString&) {}

} // namespace korvane
