#pragma once

#include <QString>

namespace korvane {

class State;

// One evaluation pass over the slots in ascending order.
void CalculateSignals(State& s);

// Level of the element with this id: `active` of an input point, `value` of any other kind;
// 0 when no element in use has the id.
bool GetValueById(const State& s, const QString& id);

} // namespace korvane
