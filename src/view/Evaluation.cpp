#include "Evaluation.h"

#include "LinkIndex.h"
#include "model/Kinds.h"
#include "model/State.h"

#include <algorithm>

namespace korvane {

namespace {
// Entries read by AND, OR and XOR gates; damaged data may claim more inputs than exist.
int readableInputs(const elProp& e) {
    return std::clamp(e.inputCount, 0, kMaxLinks);
}
} // namespace

void CalculateSignals(State& s) {
    LinkIndex& index = LinkIndex::forTable(s);
    // Current level of every slot (`active` of an input point, `value` otherwise), kept next
    // to the table so that reading a driver is one byte; written through as values change.
    std::array<bool, kMaxElements> level;
    for (int j = 0; j < kMaxElements; ++j) {
        const elProp& e = s.elements[j];
        level[j] = index.kind(j) == ElementKind::Input ? e.active : e.value;
    }
    auto driverLevel = [&](int slot, int k) {
        const int driver = index.inputSlot(slot, k);
        return driver >= 0 && level[driver]; // an id that names no element reads as 0
    };

    for (int i = 0; i < kMaxElements; ++i) {
        elProp& e = s.elements[i];
        if (!e.used)
            continue;
        switch (index.kind(i)) {
        case ElementKind::Output:
            if (!e.inputs[0].isEmpty())
                e.value = driverLevel(i, 0);
            break;
        case ElementKind::Not:
            if (!e.inputs[0].isEmpty())
                e.value = !driverLevel(i, 0);
            break;
        case ElementKind::And:
        case ElementKind::Or: {
            const bool isAnd = index.kind(i) == ElementKind::And;
            bool acc = isAnd;
            bool connected = false;
            for (int k = 0, n = readableInputs(e); k < n; ++k) {
                if (e.inputs[k].isEmpty())
                    continue;
                connected = true;
                acc = isAnd ? (acc && driverLevel(i, k)) : (acc || driverLevel(i, k));
            }
            if (e.inverted)
                acc = !acc;
            e.value = connected && acc; // nothing connected gives 0, negated or not
            break;
        }
        case ElementKind::Xor: {
            bool acc = false;
            for (int k = 0, n = readableInputs(e); k < n; ++k)
                if (!e.inputs[k].isEmpty())
                    acc = acc != driverLevel(i, k);
            e.value = acc;
            break;
        }
        case ElementKind::Input:
        case ElementKind::Other:
            break;
        }
        if (index.kind(i) != ElementKind::Input)
            level[i] = e.value;
    }
}

bool GetValueById(const State& s, const QString& id) {
    const int slot = s.findElementById(id);
    if (slot < 0)
        return false;
    const elProp& e = s.elements[slot];
    return e.type == InputType ? e.active : e.value;
}

} // namespace korvane
