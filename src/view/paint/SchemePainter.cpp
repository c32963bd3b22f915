#include "SchemePainter.h"

#include "model/State.h"

#include <QPainter>

namespace korvane {

void paintScheme(const State& /*s*/, QPainter& p, const QRect& target, bool /*editorShowing*/) {
    p.fillRect(target, Qt::white);
}

} // namespace korvane
