#pragma once

#include "WireGeometry.h"
#include "model/Kinds.h"
#include "session/Editor.h"

#include <array>
#include <cstdint>

namespace korvane {

// The wires of one drawing pass: for a source slot, every non-empty entry of its `outputs`
// that names an element in use, with the route the current wiring style gives it. The same
// wires, in the same order and with the same points, as looking each target up by id and
// comparing ids as text; built for a table that does not change during the pass.
class WirePlan {
public:
    explicit WirePlan(const Editor& s);

    // Calls f(k, targetSlot, polyline) for each wire leaving the used slot `source`, k
    // ascending. Ids are looked up through the document's index.
    template <class F> void forEachWire(int source, F&& f);

    ElementKind kind(int slot) const { return kindOf(s_.elements[slot].type); }

private:
    struct TargetLinks {
        bool ready = false;
        std::int8_t nIn = 0;
        std::array<std::int16_t, kMaxLinks> inputSlots{};  // resolved `inputs`
        std::array<std::int16_t, kMaxLinks> outputSlots{}; // resolved `outputs`
    };
    const TargetLinks& linksOf(int target);
    Polyline route(int source, int k, int nOut, int target);

    const Editor& s_;
    const Document& document_;
    bool straight_;
    std::array<TargetLinks, kMaxElements> targets_;
};

template <class F> void WirePlan::forEachWire(int source, F&& f) {
    const elProp& e = s_.elements[source];
    if (!e.used)
        return;
    int nOut = 0;
    for (const QString& out : e.outputs)
        nOut += out.isEmpty() ? 0 : 1;
    if (nOut == 0)
        return;
    for (int k = 0; k < kMaxLinks; ++k) {
        if (e.outputs[k].isEmpty())
            continue;
        const int target = document_.findElementById(e.outputs[k]);
        if (target < 0)
            continue;
        f(k, target, route(source, k, nOut, target));
    }
}

} // namespace korvane
