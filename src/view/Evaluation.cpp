#include "Evaluation.h"

#include "model/State.h"

namespace korvane {

void CalculateSignals(State& /*s*/) {}

bool GetValueById(const State& /*s*/, const QString& /*id*/) {
    return false;
}

} // namespace korvane
