/*
 * Computes the export crop in 64 bits and turns it into a QRect only when every edge and side fits
 * an int.
 */
#include "ExportCrop.h"

#include "session/Editor.h"

#include <algorithm>
#include <climits>

namespace korvane {

std::optional<QRect> CropBox::toRect() const {
    auto fits = [](qint64 v) { return v >= INT_MIN && v <= INT_MAX; };
    // Zero or negative sides also give nullopt.
    if (!fits(left) || !fits(top) || !fits(right) || !fits(bottom) || !fits(width()) ||
        !fits(height()) || width() <= 0 || height() <= 0)
        return std::nullopt;
    return QRect(int(left), int(top), int(width()), int(height()));
}

CropBox exportCrop(const Editor& s, int nameWidth) {
    CropBox box{4, 4, 0, 0};
    for (const elProp& e : s.elements) {
        if (!e.used)
            continue;
        // Left and top move only for an element that starts before the current edge, to 10 pixels
        // beyond it. Example: an element at x 2 sets left to -8.
        if (e.x < box.left)
            box.left = qint64(e.x) - 10;
        box.right = std::max(box.right, qint64(e.x) + e.width);
        if (e.y < box.top)
            box.top = qint64(e.y) - 10;
        box.bottom = std::max(box.bottom, qint64(e.y) + e.height);
    }
    box.right += 50;
    box.bottom += 50;
    // Example: left 4 and right 60 give a width of 56, so a nameWidth of 80 sets right to 4 + 80 +
    // 5 = 89.
    if (box.width() < qint64(nameWidth) + 5)
        box.right = box.left + nameWidth + 5;
    return box;
}

} // namespace korvane
