#include "UndoRedo.h"

#include "Connections.h"
#include "DeleteRecord.h"
#include "HistoryRecord.h"
#include "model/State.h"

#include <optional>

namespace korvane {

namespace {
enum class Direction { Undo, Redo };

QString field(const HistoryRecord& r, int i) {
    return i < r.fields.size() ? r.fields.at(i) : QString();
}

std::optional<int> number(const HistoryRecord& r, int i) {
    bool ok = false;
    const int n = field(r, i).toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

elProp* slotOf(State& s, int slot) {
    return slot >= 0 && slot < kMaxElements ? &s.elements[slot] : nullptr;
}

// Prepares a free slot as findFreeSlot does: no level, no wires.
void prepare(elProp& e) {
    e.value = false;
    e.inputs = LinkList{};
    e.outputs = LinkList{};
}

// Brings a deleted element back with its wires, in the slot it was deleted from; that slot is
// free whenever the history is consistent, otherwise the lowest free slot is taken.
void restoreDeleted(State& s, const HistoryRecord& r, int recordedSlot) {
    int slot = recordedSlot;
    if (elProp* e = slotOf(s, slot); e && !e->used)
        prepare(*e);
    else
        slot = s.findFreeSlot();
    if (slot < 0)
        return;
    const DeletedWires wires = restoreDeletedElement(s, slot, r.fields);
    for (const QString& id : wires.drivers) {
        const int d = s.findElementById(id);
        if (d >= 0 && d != slot)
            SetConnection(s, slot, d, true);
    }
    for (const QString& id : wires.loads) {
        const int l = s.findElementById(id);
        if (l >= 0 && l != slot)
            SetConnection(s, slot, l, false);
    }
}

void removeDeleted(State& s, const HistoryRecord& r) {
    const int slot = s.findElementById(field(r, 1));
    if (slot < 0)
        return;
    UnlinkElement(s, slot);
    s.elements[slot].used = false;
}

// The four wiring records: which of SetConnection and DelConnection undo and redo call.
void replayWire(State& s, const HistoryRecord& r, bool connect, bool toInput) {
    const int c = s.findElementById(field(r, 0));
    const int e = s.findElementById(field(r, 1));
    if (c < 0 || e < 0)
        return;
    if (connect)
        SetConnection(s, c, e, toInput);
    else
        DelConnection(s, c, e, toInput);
}

// Undo keeps the added element aside: an undone deletion may put another element into the
// same free slot before the add is redone.
void replayAdd(State& s, int place, int slot, Direction dir) {
    elProp* e = slotOf(s, slot);
    if (!e)
        return;
    if (dir == Direction::Undo) {
        s.undoneAdds.erase(place);
        if (e->used)
            s.undoneAdds[place] = *e;
        e->used = false;
        return;
    }
    if (e->used)
        return;
    if (const auto kept = s.undoneAdds.find(place); kept != s.undoneAdds.end())
        *e = kept->second;
    e->used = true;
}

void apply(State& s, int place, Direction dir) {
    const HistoryRecord r = parseRecord(s.history[place]);
    const int slot = s.historySlots[place];
    const bool undo = dir == Direction::Undo;
    const QString& a = r.action;
    if (a == QLatin1String("add")) {
        replayAdd(s, place, slot, dir);
    } else if (a == QLatin1String("rename")) {
        if (elProp* e = slotOf(s, slot))
            e->name = field(r, undo ? 0 : 1);
    } else if (a == QLatin1String("moved")) {
        const int base = undo ? 0 : 2;
        const std::optional<int> x = number(r, base), y = number(r, base + 1);
        if (elProp* e = slotOf(s, slot); e && x && y) {
            e->x = *x;
            e->y = *y;
        }
    } else if (a == QLatin1String("delete")) {
        if (undo)
            restoreDeleted(s, r, slot);
        else
            removeDeleted(s, r);
    } else if (a == QLatin1String("setconnection")) {
        replayWire(s, r, !undo, true);
    } else if (a == QLatin1String("setoutconnect")) {
        replayWire(s, r, !undo, false);
    } else if (a == QLatin1String("delconnect")) {
        replayWire(s, r, undo, true);
    } else if (a == QLatin1String("deloutconnect")) {
        replayWire(s, r, undo, false);
    }
}

// Undo and redo leave the selection alone, except that a selected element they remove is no
// longer selected: the selection commands must never act on a free slot.
void afterStep(State& s) {
    if (s.selectedIndex >= 0 &&
        (s.selectedIndex >= kMaxElements || !s.elements[s.selectedIndex].used))
        s.EnableSelectionCommands(false);
    if (s.ui.connectionsEditorShowing())
        s.RefreshConnections();
}
} // namespace

void N13Click(State& s) {
    if (s.historyPos <= 0)
        return;
    s.historyPos -= 1;
    apply(s, s.historyPos, Direction::Undo);
    afterStep(s);
}

void N14Click(State& s) {
    if (s.historyPos >= kHistorySize || s.history[s.historyPos].isEmpty())
        return;
    apply(s, s.historyPos, Direction::Redo);
    s.historyPos += 1;
    afterStep(s);
}

} // namespace korvane
