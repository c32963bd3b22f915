#pragma once

#include "sim/NetlistCache.h"

#include <QString>

namespace korvane {

class Editor;

// One evaluation pass over the slots in ascending order, run on the table's compiled netlist,
// which `cache` keeps and compiles again whenever the table has changed. Reports whether a
// level changed and whether the next pass would change none.
PassResult EvaluationPass(Editor& s, NetlistCache& cache);

// The same pass, as the drawing tick runs it.
inline void CalculateSignals(Editor& s, NetlistCache& cache) {
    EvaluationPass(s, cache);
}

// One pass on a netlist compiled for it alone.
void CalculateSignals(Editor& s);

// Level of the element with this id: `active` of an input point, `value` of any other kind;
// 0 when no element in use has the id.
bool GetValueById(const Editor& s, const QString& id);

} // namespace korvane
