/*
 * Builds the same wires as schemeWire but resolves each target's ids to slots once and caches
 * them, so each wire compares slot numbers instead of text. The cache holds only while the element
 * table stays unchanged for the plan's lifetime.
 */
#include "WirePlan.h"

#include "session/Editor.h"

namespace korvane {

WirePlan::WirePlan(const Editor& s)
    : s_(s), document_(s.document), straight_(s.session.connectionStyle == 1) {}

const WirePlan::TargetLinks& WirePlan::linksOf(int target) {
    TargetLinks& links = targets_[target];
    // Resolved on first use; later wires into the same target reuse these slots.
    if (links.ready)
        return links;
    const elProp& t = s_.elements[target];
    for (int j = 0; j < kMaxLinks; ++j) {
        links.nIn += t.inputs[j].isEmpty() ? 0 : 1;
        links.inputSlots[j] = static_cast<std::int16_t>(document_.findElementById(t.inputs[j]));
        links.outputSlots[j] = static_cast<std::int16_t>(document_.findElementById(t.outputs[j]));
    }
    links.ready = true;
    return links;
}

Polyline WirePlan::route(int source, int k, int nOut, int target) {
    const elProp& s = s_.elements[source];
    const elProp& t = s_.elements[target];
    if (straight_)
        return straightWire(s, t);
    // An entry equals the source's id exactly when it names the same first used slot.
    const int sourceId = document_.findElementById(s.id);
    const TargetLinks& links = linksOf(target);
    WireEnds ends;
    ends.k = k;
    ends.nOut = nOut;
    ends.nIn = links.nIn;
    // As in schemeWire, the last matching input wins, and any matching output marks the wire as
    // back.
    for (int j = 0; j < kMaxLinks; ++j) {
        if (links.inputSlots[j] == sourceId)
            ends.inputSlot = j;
        if (links.outputSlots[j] == sourceId)
            ends.back = true;
    }
    return routeWire({s.x, s.y, s.width, s.height}, {t.x, t.y, t.width, t.height}, ends);
}

} // namespace korvane
