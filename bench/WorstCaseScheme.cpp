/*
 * Builds a reproducible worst-case document. A shuffled slot order decides which slot plays which
 * role. Every input entry of a load is recorded, and each driver is listed once per possible
 * output. The shuffled driver list is then paired with the loads one by one, which sets both ends
 * of every link.
 */
#include "WorstCaseScheme.h"

#include "model/Kinds.h"
#include "session/Editor.h"

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace korvane {

void buildWorstCaseScheme(Editor& s) {
    constexpr int kInputs = 5;
    constexpr int kOutputs = 100;
    // The fixed seed makes every run build the same document.
    std::mt19937 rng(2024);

    std::vector<int> order(kMaxElements);
    for (int i = 0; i < kMaxElements; ++i)
        order[i] = i;
    std::shuffle(order.begin(), order.end(), rng);

    const QString gateKinds[] = {AndType, OrType, XorType};
    std::vector<std::pair<int, int>> loadPorts; // (slot, input entry)
    std::vector<int> driverPorts;               // one entry per output entry of a driver
    for (int n = 0; n < kMaxElements; ++n) {
        const int slot = order[n];
        elProp& e = s.document.edit(slot);
        e = elProp{};
        e.used = true;
        e.id = s.document.makeElementId();
        // The role depends on the position n in the shuffled order, not on the slot: positions 0–4
        // are inputs, 5–104 are outputs, and the rest are gates whose kind cycles with n % 3.
        if (n < kInputs) {
            e.type = InputType;
            e.inputCount = 0;
            e.active = n % 2 == 0;
        } else if (n < kInputs + kOutputs) {
            e.type = OutputType;
            e.inputCount = 1;
        } else {
            e.type = gateKinds[n % 3];
            e.inputCount = kMaxLinks;
            e.inverted = n % 2 == 0;
        }
        e.name = e.type + QString::number(n);
        e.hasOutput = e.type != OutputType;
        e.width = s.session.elementSize(e.type, true);
        e.height = s.session.elementSize(e.type, false);
        // Lays slots out on a grid 25 columns wide; slot 499 lands at x = 5 + 24·27 = 653, y = 5 +
        // 19·25 = 480.
        e.x = 5 + (slot % 25) * 27;
        e.y = 5 + (slot / 25) * 25;
        for (int k = 0; k < e.inputCount; ++k)
            loadPorts.emplace_back(slot, k);
        if (e.hasOutput)
            driverPorts.insert(driverPorts.end(), kMaxLinks, slot);
    }
    std::shuffle(driverPorts.begin(), driverPorts.end(), rng);
    // Holds, for each driver, the next free output entry; the pairing loop needs driverPorts to be
    // at least as long as loadPorts.
    std::vector<int> used(kMaxElements, 0);
    for (size_t n = 0; n < loadPorts.size(); ++n) {
        const auto [load, k] = loadPorts[n];
        const int driver = driverPorts[n];
        s.document.edit(load).inputs[k] = s.elements[driver].id;
        s.document.edit(driver).outputs[used[driver]++] = s.elements[load].id;
    }
}

} // namespace korvane
