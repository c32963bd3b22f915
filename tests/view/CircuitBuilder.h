#pragma once

#include "model/Kinds.h"
#include "session/Editor.h"

#include <QString>

namespace korvane::test {

// Puts elements into chosen slots and wires them on both sides, as the editor would leave
// them, without going through the commands.
class CircuitBuilder {
public:
    explicit CircuitBuilder(Editor& s) : s_(s) {}

    elProp& place(int slot, const QString& type, int x = 0, int y = 0, int inputCount = -1) {
        elProp& e = s_.document.edit(slot);
        e = elProp{};
        e.used = true;
        e.type = type;
        e.id = QStringLiteral("id%1").arg(slot, 18, 10, QLatin1Char('0'));
        e.name = type + QString::number(slot);
        e.inputCount = inputCount >= 0 ? inputCount : defaultInputs(type);
        e.hasOutput = type != OutputType;
        e.x = x;
        e.y = y;
        e.width = s_.session.elementSize(type, true);
        e.height = s_.session.elementSize(type, false);
        return e;
    }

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
    static int defaultInputs(const QString& type) {
        if (type == InputType)
            return 0;
        if (type == OutputType || type == NotType)
            return 1;
        return 2;
    }

    Editor& s_;
};

} // namespace korvane::test
