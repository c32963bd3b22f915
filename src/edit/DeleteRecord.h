#pragma once

#include <QString>
#include <QStringList>

namespace korvane {

class State;
struct elProp;

// "delete<name;id;type;x;y;width;height;inputCount;hasOutput;active;inverted;drivers;loads>",
// the drivers and loads written as id lists (each id followed by ".").
QString composeDeleteRecord(const elProp& e);

// Fills `slot` (already prepared by findFreeSlot) with the element described by the fields of
// a delete record and marks it used; the size follows the current scale. Wires are not made
// here. Returns the driver and load ids of fields 11 and 12.
struct DeletedWires {
    QStringList drivers;
    QStringList loads;
};
DeletedWires restoreDeletedElement(State& s, int slot, const QStringList& fields);

} // namespace korvane
