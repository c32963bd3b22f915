#include "UndoRedo.h"

#include "Connections.h"
#include "session/Editor.h"

namespace korvane {

namespace {
enum class Direction { Undo, Redo };

elProp* slotOf(Editor& s, int slot) {
    return slot >= 0 && slot < kMaxElements ? &s.document.edit(slot) : nullptr;
}

// Prepares a free slot as findFreeSlot does: no level, no wires.
void prepare(elProp& e) {
    e.value = false;
    e.inputs = LinkList{};
    e.outputs = LinkList{};
}

// Brings a deleted element back with its wires, in the slot it was deleted from; that slot is
// free whenever the history is consistent, otherwise the lowest free slot is taken.
void restoreDeleted(Editor& s, const DeleteRecord& r) {
    int slot = r.slot;
    if (elProp* e = slotOf(s, slot); e && !e->used)
        prepare(*e);
    else
        slot = s.document.findFreeSlot();
    if (slot < 0)
        return;
    const elProp& was = r.element;
    elProp& e = s.document.edit(slot);
    e.name = was.name;
    e.id = was.id;
    e.type = was.type;
    e.x = was.x;
    e.y = was.y;
    // The scale may have changed since the deletion.
    e.width = s.session.elementSize(e.type, true);
    e.height = s.session.elementSize(e.type, false);
    e.inputCount = was.inputCount;
    e.hasOutput = was.hasOutput;
    e.active = was.active;
    e.inverted = was.inverted;
    e.value = false;
    e.used = true;
    for (const QString& id : was.inputs) {
        const int d = id.isEmpty() ? -1 : s.document.findElementById(id);
        if (d >= 0 && d != slot)
            s.document.connect(d, slot);
    }
    for (const QString& id : was.outputs) {
        const int l = id.isEmpty() ? -1 : s.document.findElementById(id);
        if (l >= 0 && l != slot)
            s.document.connect(slot, l);
    }
}

void removeDeleted(Editor& s, const DeleteRecord& r) {
    const int slot = s.document.findElementById(r.element.id);
    if (slot < 0)
        return;
    s.document.unlink(slot);
    s.document.edit(slot).used = false;
}

void replayAdd(Editor& s, AddRecord& r, Direction dir) {
    elProp* e = slotOf(s, r.slot);
    if (!e)
        return;
    if (dir == Direction::Undo) {
        r.setAside.reset();
        if (e->used)
            r.setAside = *e;
        e->used = false;
        return;
    }
    if (e->used)
        return;
    if (r.setAside)
        *e = *r.setAside;
    e->used = true;
}

// Whether undo and redo connect or disconnect for each wiring command.
void replayWire(Editor& s, const WireRecord& r, Direction dir) {
    const int c = s.document.findElementById(r.current);
    const int e = s.document.findElementById(r.partner);
    if (c < 0 || e < 0)
        return;
    const bool connects = r.edit == WireEdit::ConnectInput || r.edit == WireEdit::ConnectOutput;
    const bool toInput = r.edit == WireEdit::ConnectInput || r.edit == WireEdit::DisconnectInput;
    const int driver = toInput ? e : c;
    const int load = toInput ? c : e;
    if (connects == (dir == Direction::Redo))
        s.document.connect(driver, load);
    else
        s.document.disconnect(driver, load);
}

void apply(Editor& s, HistoryRecord& record, Direction dir) {
    const bool undo = dir == Direction::Undo;
    struct Visitor {
        Editor& s;
        Direction dir;
        bool undo;
        void operator()(AddRecord& r) const { replayAdd(s, r, dir); }
        void operator()(const RenameRecord& r) const {
            if (elProp* e = slotOf(s, r.slot))
                e->name = undo ? r.before : r.after;
        }
        void operator()(const MoveRecord& r) const {
            if (elProp* e = slotOf(s, r.slot)) {
                const QPoint p = undo ? r.from : r.to;
                e->x = p.x();
                e->y = p.y();
            }
        }
        void operator()(const DeleteRecord& r) const {
            if (undo)
                restoreDeleted(s, r);
            else
                removeDeleted(s, r);
        }
        void operator()(const WireRecord& r) const { replayWire(s, r, dir); }
    };
    std::visit(Visitor{s, dir, undo}, record);
}

// Undo and redo leave the selection alone, except that a selected element they remove is no
// longer selected: the selection commands must never act on a free slot.
void afterStep(Editor& s) {
    if (s.session.selectedIndex >= 0 &&
        (s.session.selectedIndex >= kMaxElements || !s.elements[s.session.selectedIndex].used))
        s.EnableSelectionCommands(false);
    if (s.views.connectionsEditorShowing())
        s.RefreshConnections();
}
} // namespace

void undo(Editor& s) {
    HistoryRecord* record = s.history.stepBack();
    if (!record)
        return;
    apply(s, *record, Direction::Undo);
    afterStep(s);
}

void redo(Editor& s) {
    HistoryRecord* record = s.history.stepForward();
    if (!record)
        return;
    apply(s, *record, Direction::Redo);
    afterStep(s);
}

} // namespace korvane
