/*
 * Turns the worst-case document into a toggling one: 101 gate slots, taken in ascending order, are
 * rewired into a closed chain of NOT gates, and then every output point is attached to a gate of
 * that chain.
 */
#include "TogglingRing.h"

#include "model/Kinds.h"
#include "session/Editor.h"

#include <vector>

namespace korvane {

void addTogglingRing(Editor& s) {
    constexpr int kRing = 101;
    std::vector<int> gates;
    std::vector<int> outputs;
    // Every output slot is kept, but only the first 101 used slots that are neither input nor
    // output become gates, in ascending slot order.
    for (int i = 0; i < kMaxElements; ++i) {
        const elProp& e = s.elements[i];
        if (e.type == OutputType)
            outputs.push_back(i);
        else if (e.used && e.type != InputType && static_cast<int>(gates.size()) < kRing)
            gates.push_back(i);
    }
    // Wraps around the ring: ring(-1) is gates[100] and ring(101) is gates[0], so gates must hold
    // all 101 slots.
    auto ring = [&](int n) { return gates[static_cast<size_t>((n + kRing) % kRing)]; };
    for (int n = 0; n < kRing; ++n) {
        elProp& e = s.document.edit(ring(n));
        e.type = NotType;
        e.inputCount = 1;
        e.inverted = false;
        e.width = s.session.elementSize(e.type, true);
        e.height = s.session.elementSize(e.type, false);
        e.inputs[0] = s.elements[ring(n - 1)].id;
        e.outputs[0] = s.elements[ring(n + 1)].id;
    }
    for (size_t n = 0; n < outputs.size(); ++n) {
        elProp& out = s.document.edit(outputs[n]);
        elProp& driver = s.document.edit(ring(static_cast<int>(n)));
        out.inputs[0] = driver.id;
        // outputs[0] already links to the next ring gate, so the output point takes the driver's
        // second output entry.
        driver.outputs[1] = out.id;
    }
}

} // namespace korvane
