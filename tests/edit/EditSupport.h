#pragma once

#include "session/Editor.h"
#include "support/PlaceElement.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace korvane::test {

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
