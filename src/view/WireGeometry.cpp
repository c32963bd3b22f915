/*
 * Turns two element boxes into the corner points of a wire. straightWire joins the middle of the
 * output side to the middle of the input side. schemeWire reads from the two records how many
 * outputs and inputs are used, which input names the source, and whether the target drives the
 * source back, then hands these to routeWire, which places the bends. Sums are taken in 64 bits
 * and saturated to int only when a point is made.
 */
#include "WireGeometry.h"

#include "model/ClampToInt.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace korvane {

namespace {
using Wide = std::int64_t; // element data comes from files: sums must not overflow

QPoint point(Wide x, Wide y) {
    return QPoint(clampToInt(x), clampToInt(y));
}

WireBox boxOf(const elProp& e) {
    return {e.x, e.y, e.width, e.height};
}

Wide oneAndAHalf(Wide w) {
    return w * 3 / 2; // exact, truncated toward zero like trunc(1.5 * w)
}
} // namespace

Polyline straightWire(const elProp& source, const elProp& target) {
    Polyline line;
    line.add(point(Wide{source.x} + source.width, Wide{source.y} + source.height / 2));
    line.add(point(target.x, Wide{target.y} + target.height / 2));
    return line;
}

Polyline routeWire(WireBox s, WireBox t, const WireEnds& ends) {
    const Wide sx = s.x, sy = s.y, sw = s.w, sh = s.h;
    const Wide tx = t.x, ty = t.y, tw = t.w, th = t.h;
    // Wires are spaced evenly down each side: with sh 40 and three used outputs the step is 10, so
    // wire k 1 leaves at sy + 20.
    const Wide outStep = sh / (Wide{ends.nOut} + 1);
    const Wide inStep = th / (Wide{ends.nIn} + 1);

    // The vertical bend lies half the horizontal gap past the source's left edge, never nearer
    // than one and a half source widths (37 for width 25); a source right of the target always
    // bends at that minimum.
    Wide run = std::max(std::abs(sx - tx) / 2, oneAndAHalf(sw));
    if (sx > tx)
        run = oneAndAHalf(sw);
    const Wide yOut = sy + (Wide{ends.k} + 1) * outStep;
    const Wide yIn = ty + (Wide{ends.inputSlot} + 1) * inStep;

    Polyline line;
    line.add(point(sx + sw, yOut));
    line.add(point(sx + run, yOut));
    if (tx - tw >= sx + sw) { // clear to the right, with a target width to spare
        line.add(point(sx + run, yIn));
        line.add(point(tx, yIn));
        return line;
    }

    // Otherwise the wire runs 10 pixels beyond the target's edge facing the source, or 10 below
    // the source when that height would cut through it.
    Wide detour = (sy + sh / 2 < ty + th / 2) ? ty - 10 : ty + th + 10;
    if (sy <= detour && detour <= sy + sh) // would cross the source
        detour = sy + sh + 10;
    const bool back =
        ends.back && std::abs(sx - tx) <= 2 * sw && std::abs((sy + sh) - (ty + th)) >= sh;
    const Wide entryX = tx - tw / 2;
    if (back) { // a close pair driving each other: one slanted segment across the gap
        const Wide y1 = sy > ty + th ? sy : sy + sh;
        const Wide y2 = ty + th < sy ? ty + th : ty;
        line.add(point(sx + run, y1));
        line.add(point(entryX, y2));
    } else {
        line.add(point(sx + run, detour));
        line.add(point(entryX, detour));
    }
    // Two start points, two bend points and these two give at most six, the Polyline's capacity.
    line.add(point(entryX, yIn));
    line.add(point(tx, yIn));
    return line;
}

Polyline schemeWire(int k, const elProp& source, const elProp& target) {
    WireEnds ends;
    ends.k = k;
    for (const QString& out : source.outputs)
        ends.nOut += out.isEmpty() ? 0 : 1;
    for (int j = 0; j < kMaxLinks; ++j) {
        if (!target.inputs[j].isEmpty())
            ++ends.nIn;
        if (target.inputs[j] == source.id)
            ends.inputSlot = j;
    }
    for (const QString& out : target.outputs)
        ends.back = ends.back || out == source.id;
    return routeWire(boxOf(source), boxOf(target), ends);
}

} // namespace korvane
