#pragma once

#include "session/Editor.h"
#include "support/PlaceElement.h"

#include <QString>

namespace korvane::test {

// Wires placed elements on both sides, as the editor would leave them, without going through
// the commands.
class CircuitBuilder {
public:
    explicit CircuitBuilder(Editor& s) : s_(s) {}

    // Driver feeds input `input` of load; the driver's output list stays packed.
    void wire(int driver, int load, int input) {
        s_.document.edit(load).inputs[input] = s_.elements[driver].id;
        for (QString& out : s_.document.edit(driver).outputs) {
            if (out.isEmpty()) {
                out = s_.elements[load].id;
                return;
            }
        }
    }

private:
    Editor& s_;
};

} // namespace korvane::test
