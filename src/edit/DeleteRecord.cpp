/*
 * Turns a deleted element into the fields of a delete record, and fills a table slot back from
 * those fields. Both sides share one field order, so restoreDeletedElement reads by position what
 * composeDeleteRecord wrote. Making wires from the returned id lists is left to the caller.
 */
#include "DeleteRecord.h"

#include "HistoryRecord.h"
#include "model/State.h"

namespace korvane {

namespace {
// Booleans are written as "1" and "0"; the reader takes only "1" as true, so any other text reads
// as false.
QString flag(bool b) {
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

// Link lists keep empty entries at unused positions; only the filled ids are written, so positions
// inside the list are not kept.
QStringList nonEmpty(const LinkList& list) {
    QStringList ids;
    for (const QString& id : list)
        if (!id.isEmpty())
            ids << id;
    return ids;
}

// A missing field reads as an empty string, which gives 0 through toInt and false against "1", so
// a short record still fills the slot.
QString field(const QStringList& fields, int i) {
    return i < fields.size() ? fields.at(i) : QString();
}
} // namespace

QString composeDeleteRecord(const elProp& e) {
    return composeRecord(QStringLiteral("delete"),
                         {e.name, e.id, e.type, QString::number(e.x), QString::number(e.y),
                          QString::number(e.width), QString::number(e.height),
                          QString::number(e.inputCount), flag(e.hasOutput), flag(e.active),
                          flag(e.inverted), composeIdList(nonEmpty(e.inputs)),
                          composeIdList(nonEmpty(e.outputs))});
}

DeletedWires restoreDeletedElement(State& s, int slot, const QStringList& fields) {
    elProp& e = s.elements[slot];
    const QString one = QStringLiteral("1");
    e.name = field(fields, 0);
    e.id = field(fields, 1);
    e.type = field(fields, 2);
    e.x = field(fields, 3).toInt();
    e.y = field(fields, 4).toInt();
    // Fields 5 and 6 hold the size at the time of deletion; the scale may have changed since.
    e.width = s.elementSize(e.type, true);
    e.height = s.elementSize(e.type, false);
    e.inputCount = field(fields, 7).toInt();
    e.hasOutput = field(fields, 8) == one;
    e.active = field(fields, 9) == one;
    e.inverted = field(fields, 10) == one;
    // A restored element starts at a low level and is marked as in use.
    e.value = false;
    e.used = true;
    return {parseIdList(field(fields, 11)), parseIdList(field(fields, 12))};
}

} // namespace korvane
