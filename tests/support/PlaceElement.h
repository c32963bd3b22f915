#pragma once

#include "model/Kinds.h"
#include "session/Editor.h"

#include <QPoint>
#include <QString>
#include <optional>

namespace korvane::test {

// As a slot for placeElement: the lowest free slot, as the add commands take.
inline constexpr int kLowestFreeSlot = -1;

// How a placed element differs from a new one of its kind.
struct Placement {
    // None: the kind's identifier and the slot ("AndType3").
    std::optional<QString> name = std::nullopt;
    std::optional<QString> id = std::nullopt; // none: a fresh one from the document
    QPoint at = {};                           // top left corner
    // None: the count a new element of the kind takes.
    std::optional<int> inputCount = std::nullopt;
    bool inverted = false;
    bool active = false;
};

// Puts a used element of `type` into `slot`, over whatever the slot held, without a history
// record and without wires, with the size of its kind at the current scale. Returns the slot.
inline int placeElement(Editor& s, int slot, const QString& type, const Placement& p = {}) {
    if (slot == kLowestFreeSlot)
        slot = s.document.findFreeSlot();
    const KindInfo& kind = kindInfo(type);
    elProp& e = s.document.edit(slot);
    e = elProp{};
    e.used = true;
    e.type = type;
    e.name = p.name.value_or(type + QString::number(slot));
    e.id = p.id ? *p.id : s.document.makeElementId();
    e.inputCount = p.inputCount.value_or(kind.defaultCount);
    e.hasOutput = kind.hasOutput;
    e.x = p.at.x();
    e.y = p.at.y();
    e.width = s.session.elementSize(type, true);
    e.height = s.session.elementSize(type, false);
    e.inverted = p.inverted;
    e.active = p.active;
    return slot;
}

} // namespace korvane::test
