/*
 * Three commands that each put one new element into a free slot of the editor's document table.
 * Each one finds a slot, fills the record, sizes and places it at the pointer through the editor,
 * and pushes an AddRecord onto the history. addElement and addFromWizard store the finished record
 * as session.lastAdded, and repeatLastAdded copies that record into a new slot. Only addElement
 * calls RefreshConnections afterwards.
 */
#include "AddElements.h"

#include "Kinds.h"
#include "session/Editor.h"

namespace korvane {

namespace {
// The kind each direct command adds, with its default input count.
ElementKind kindFor(AddKind kind) {
    // Not breaks out to the shared return, which also answers any value outside the enum's
    // members.
    switch (kind) {
    case AddKind::Input:
        return ElementKind::Input;
    case AddKind::Output:
        return ElementKind::Output;
    case AddKind::And2:
        return ElementKind::And;
    case AddKind::Or2:
        return ElementKind::Or;
    case AddKind::Not:
        break;
    }
    return ElementKind::Not;
}

const QString kNoRoom = QStringLiteral("Нет больше места");
} // namespace

int addElement(Editor& s, AddKind kind) {
    const int slot = s.document.findFreeSlot();
    if (slot < 0) {
        s.prompts.plainMessage(kNoRoom);
        return -1;
    }
    const KindInfo& k = kindInfo(kindFor(kind));
    elProp& e = s.document.edit(slot);
    e.type = k.type;
    // The number comes from the document for this prefix; if nextNameNumber gives 3 for
    // "AndElement", the name is "AndElement3".
    e.name = k.prefix + QString::number(s.document.nextNameNumber(k.prefix));
    e.id = s.document.makeElementId();
    e.inputCount = k.defaultCount;
    e.hasOutput = k.hasOutput;
    s.sizeAndPlaceAtPointer(e);
    e.used = true;
    e.active = false;
    // Every kind starts without negation, so no flag of a slot's earlier occupant survives.
    e.inverted = false;
    // The copy holds the kind, count and flags that repeatLastAdded reuses; an unused lastAdded
    // makes that command do nothing.
    s.session.lastAdded = e;
    s.history.push(AddRecord{slot, {}});
    s.RefreshConnections();
    return slot;
}

int repeatLastAdded(Editor& s) {
    if (!s.session.lastAdded.used)
        return -1;
    const int slot = s.document.findFreeSlot();
    if (slot < 0) {
        s.prompts.plainMessage(kNoRoom);
        return -1;
    }
    // The new name comes from lastAdded's name through uniqueName, before the copy overwrites the
    // slot.
    const QString name = s.document.uniqueName(s.session.lastAdded.name);
    elProp& e = s.document.edit(slot);
    e = s.session.lastAdded;
    e.used = false; // free while it is completed, so the new id differs from lastAdded's
    e.name = name;
    e.id = s.document.makeElementId();
    s.sizeAndPlaceAtPointer(e);
    e.used = true;
    s.history.push(AddRecord{slot, {}});
    return slot;
}

int addFromWizard(Editor& s) {
    // A wizard result with an empty type counts as cancelled, the same as no result at all.
    std::optional<elProp> chosen = s.views.runWizard();
    if (!chosen || chosen->type.isEmpty()) // cancelled
        return -1;
    elProp& w = *chosen;
    // The wizard's name serves as the prefix, and the document's next number for it is appended.
    w.name = w.name + QString::number(s.document.nextNameNumber(w.name));
    s.sizeAndPlaceAtPointer(w);
    w.used = true;
    w.id = s.document.makeElementId();
    // The slot is looked for only after the wizard has closed, so a full table shows up as a
    // warning owned by the main window.
    const int slot = s.document.findFreeSlot();
    if (slot < 0) {
        s.prompts.message(Window::Main, QStringLiteral("Ошибка. Нет больше места."), Icon::Warning);
        return -1;
    }
    elProp& e = s.document.edit(slot);
    e.name = w.name;
    e.id = w.id;
    e.type = w.type;
    // The links and the value are reset, so nothing of the slot's earlier occupant survives; every
    // other field comes from the wizard's record.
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
    s.session.lastAdded = e;
    s.history.push(AddRecord{slot, {}});
    return slot;
}

} // namespace korvane
