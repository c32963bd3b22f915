#include "SchemeFile.h"

#include "model/State.h"

namespace korvane {

bool SaveScheme(State&, const QString&) { return false; }
bool LoadScheme(State&, const QString&) { return false; }

} // namespace korvane
