#include "AddElements.h"

#include "Kinds.h"
#include "State.h"

namespace korvane {

namespace {
struct AddSpec {
    const QString& type;
    const QString& prefix;
    int inputCount;
    bool hasOutput;
};

AddSpec specFor(AddKind kind) {
    switch (kind) {
    case AddKind::Input:
        return {InputType, InputPrefix, 0, true};
    case AddKind::Output:
        return {OutputType, OutputPrefix, 1, false};
    case AddKind::And2:
        return {AndType, AndPrefix, 2, true};
    case AddKind::Or2:
        return {OrType, OrPrefix, 2, true};
    case AddKind::Not:
        break;
    }
    return {NotType, NotPrefix, 1, true};
}

const QString kNoRoom = QStringLiteral("Нет больше места");
} // namespace

int addElement(State& s, AddKind kind) {
    const int slot = s.findFreeSlot();
    if (slot < 0) {
        s.ui.plainMessage(kNoRoom);
        return -1;
    }
    const AddSpec spec = specFor(kind);
    elProp& e = s.elements[slot];
    e.type = spec.type;
    e.name = spec.prefix + QString::number(s.nextNameNumber(spec.prefix));
    e.id = s.makeElementId();
    e.inputCount = spec.inputCount;
    e.hasOutput = spec.hasOutput;
    s.sizeAndPlaceAtPointer(e);
    e.used = true;
    e.active = false;
    // Every kind starts without negation, so no flag of a slot's earlier occupant survives.
    e.inverted = false;
    s.lastAdded = e;
    s.history.push(AddRecord{slot, {}});
    s.RefreshConnections();
    return slot;
}

int repeatLastAdded(State& s) {
    if (!s.lastAdded.used)
        return -1;
    const int slot = s.findFreeSlot();
    if (slot < 0) {
        s.ui.plainMessage(kNoRoom);
        return -1;
    }
    const QString name = s.uniqueName(s.lastAdded.name);
    elProp& e = s.elements[slot];
    e = s.lastAdded;
    e.used = false; // free while it is completed, so the new id differs from lastAdded's
    e.name = name;
    e.id = s.makeElementId();
    s.sizeAndPlaceAtPointer(e);
    e.used = true;
    s.history.push(AddRecord{slot, {}});
    return slot;
}

int addFromWizard(State& s) {
    elProp& w = s.wizardElement;
    w.type.clear();
    s.ui.runWizard();
    if (w.type.isEmpty())
        return -1;
    w.name = w.name + QString::number(s.nextNameNumber(w.name));
    s.sizeAndPlaceAtPointer(w);
    w.used = true;
    w.id = s.makeElementId();
    const int slot = s.findFreeSlot();
    if (slot < 0) {
        s.ui.message(Window::Main, QStringLiteral("Ошибка. Нет больше места."), Icon::Warning);
        return -1;
    }
    elProp& e = s.elements[slot];
    e.name = w.name;
    e.id = w.id;
    e.type = w.type;
    e.inputs = LinkList{};
    e.outputs = LinkList{};
    e.used = true;
    e.inputCount = w.inputCount;
    e.hasOutput = w.hasOutput;
    e.x = w.x;
    e.y = w.y;
    e.width = w.width;
    e.height = w.height;
    e.active = false;
    e.inverted = w.inverted;
    e.value = false;
    s.lastAdded = e;
    s.history.push(AddRecord{slot, {}});
    return slot;
}

} // namespace korvane
