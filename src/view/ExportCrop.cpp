#include "ExportCrop.h"

#include "model/State.h"

#include <algorithm>

namespace korvane {

QRect exportCrop(const State& s, int nameWidth) {
    // Running values in 64 bits: coordinates from files are not range-checked.
    qint64 left = 4, top = 4, right = 0, bottom = 0;
    for (const elProp& e : s.elements) {
        if (!e.used)
            continue;
        if (e.x < left)
            left = qint64(e.x) - 10;
        right = std::max(right, qint64(e.x) + e.width);
        if (e.y < top)
            top = qint64(e.y) - 10;
        bottom = std::max(bottom, qint64(e.y) + e.height);
    }
    right += 50;
    bottom += 50;
    if (right - left < qint64(nameWidth) + 5)
        right = left + nameWidth + 5;
    auto clamp = [](qint64 v) { return int(std::clamp<qint64>(v, -(1 << 30), 1 << 30)); };
    return QRect(QPoint(clamp(left), clamp(top)), QPoint(clamp(right) - 1, clamp(bottom) - 1));
}

} // namespace korvane
