#include "Clipboard.h"

#include "model/State.h"

namespace korvane {

void CopyRemoveElement(State&, int, bool, bool) {}
void N25Click(State&) {}

} // namespace korvane
