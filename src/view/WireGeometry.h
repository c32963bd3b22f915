#pragma once

#include "model/ElProp.h"

#include <QPoint>
#include <array>
#include <vector>

namespace korvane {

// The corner points of one wire, drawn as straight segments from each point to the next.
struct Polyline {
    std::array<QPoint, 6> points{};
    int count = 0;

    void add(QPoint p) { points[count++] = p; }
    std::vector<QPoint> toVector() const {
        return std::vector<QPoint>(points.begin(), points.begin() + count);
    }
    friend bool operator==(const Polyline& a, const Polyline& b) {
        return a.toVector() == b.toVector();
    }
};

// Position and size of an element as the wire routing reads them.
struct WireBox {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// What a schematic wire needs to know about its two ends besides their boxes.
struct WireEnds {
    int k = 0;         // index of the wire in the source's `outputs`
    int nOut = 0;      // non-empty entries of the source's `outputs`
    int nIn = 0;       // non-empty entries of the target's `inputs`
    int inputSlot = 0; // highest entry of the target's `inputs` naming the source, else 0
    bool back = false; // the target's `outputs` name the source
};

// The straight style: one segment between the vertical middles of the output and the input.
Polyline straightWire(const elProp& source, const elProp& target);

// The schematic style from precomputed ends: out of the source at the height of its k-th
// wire, into the target at the height of the input the source drives, around the target when
// it does not lie clear to the right. Coordinates that leave the int range are saturated.
Polyline routeWire(WireBox source, WireBox target, const WireEnds& ends);

// The schematic wire k of `source` into `target`, its ends read from the two records.
Polyline schemeWire(int k, const elProp& source, const elProp& target);

} // namespace korvane
