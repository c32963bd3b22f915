#include "UndoRedo.h"

#include "model/State.h"

namespace korvane {

void N13Click(State&) {}
void N14Click(State&) {}

} // namespace korvane
