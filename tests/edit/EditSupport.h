#pragma once

#include "session/Editor.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace korvane::test {

// Puts an element of any kind into the lowest free slot, as the wizard would; returns the slot.
inline int placeElement(Editor& s, const QString& type, int inputCount, const QString& name,
                        bool inverted = false) {
    const int slot = s.document.findFreeSlot();
    elProp& e = s.document.edit(slot);
    e.type = type;
    e.name = name;
    e.id = s.document.makeElementId();
    e.inputCount = inputCount;
    e.hasOutput = type != QStringLiteral("OutputType");
    e.width = s.session.elementSize(type, true);
    e.height = s.session.elementSize(type, false);
    e.x = 10 * slot;
    e.y = 20;
    e.active = false;
    e.inverted = inverted;
    e.used = true;
    return slot;
}

inline QStringList entries(const LinkList& list) {
    QStringList out;
    for (const QString& id : list)
        if (!id.isEmpty())
            out << id;
    return out;
}

inline bool isPacked(const LinkList& list) {
    bool gap = false;
    for (const QString& id : list) {
        if (id.isEmpty())
            gap = true;
        else if (gap)
            return false;
    }
    return true;
}

// The wiring invariants: every list packed, no id twice in one list, no element wired to
// itself, and every wire between used elements recorded on both sides. With `noDangling`,
// every entry of a used element must also name a used element.
inline ::testing::AssertionResult wiringConsistent(const Editor& s, bool noDangling = false) {
    for (int i = 0; i < kMaxElements; ++i) {
        const elProp& e = s.elements[i]; // read only: a check must not count as a change
        if (!isPacked(e.inputs) || !isPacked(e.outputs))
            return ::testing::AssertionFailure() << "slot " << i << " not packed";
        if (!e.used)
            continue;
        for (const LinkList* list : {&e.inputs, &e.outputs}) {
            const QStringList ids = entries(*list);
            QStringList unique = ids;
            if (unique.removeDuplicates() != 0)
                return ::testing::AssertionFailure() << "slot " << i << " repeats an id";
            if (ids.contains(e.id))
                return ::testing::AssertionFailure() << "slot " << i << " wired to itself";
            for (const QString& id : ids) {
                const int p = s.document.findElementById(id);
                if (p < 0) {
                    if (noDangling)
                        return ::testing::AssertionFailure()
                               << "slot " << i << " names a missing element";
                    continue;
                }
                const LinkList& back =
                    list == &e.inputs ? s.elements[p].outputs : s.elements[p].inputs;
                if (!entries(back).contains(e.id))
                    return ::testing::AssertionFailure()
                           << "wire between slots " << i << " and " << p << " is one-sided";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace korvane::test
