#include "Connections.h"

#include "model/Kinds.h"
#include "model/State.h"

namespace korvane {

namespace {
const QString kAllInputsBusy = QStringLiteral("Все входы заняты!");
const QString kTargetInputsBusy = QStringLiteral("Все входы у этого элемента заняты!");
const QString kAllOutputsBusy = QStringLiteral("Все выходы этого элемента заняты!");
// The same refusal when the full driver is another element than the one the editor shows.
const QString kDriverOutputsBusy = QStringLiteral("Все выходы элемента \"%1\" заняты!");

bool holds(const LinkList& list, const QString& id) {
    for (const QString& entry : list)
        if (entry == id)
            return true;
    return false;
}

// The list can take `id`: it holds it already or has a free entry.
bool canTake(const LinkList& list, const QString& id) {
    for (const QString& entry : list)
        if (entry.isEmpty() || entry == id)
            return true;
    return false;
}

void addOnce(LinkList& list, const QString& id) {
    if (holds(list, id))
        return;
    for (QString& entry : list) {
        if (entry.isEmpty()) {
            entry = id;
            return;
        }
    }
}

void removeAll(LinkList& list, const QString& id) {
    for (QString& entry : list)
        if (entry == id)
            entry.clear();
}

void pack(LinkList& list) {
    int to = 0;
    for (int from = 0; from < kMaxLinks; ++from) {
        if (list[from].isEmpty())
            continue;
        if (from != to)
            list[to] = std::move(list[from]);
        ++to;
    }
    for (; to < kMaxLinks; ++to)
        list[to].clear();
}

bool isUsedSlot(const State& s, int slot) {
    return slot >= 0 && slot < kMaxElements && s.elements[slot].used;
}

bool validPair(const State& s, int c, int e) {
    return c != e && isUsedSlot(s, c) && isUsedSlot(s, e);
}

void warn(State& s, const QString& text) {
    s.ui.message(Window::Connections, text, Icon::Warning);
}

void record(State& s, WireEdit edit, int c, int e) {
    s.history.push(WireRecord{edit, s.elements[c].id, s.elements[e].id});
}

// Drivers the editor lists for c: one per entry of c's `inputs` and used element other than c
// bearing that id.
int listedDrivers(const State& s, int c) {
    int n = 0;
    for (const QString& entry : s.elements[c].inputs) {
        if (entry.isEmpty())
            continue;
        for (int i = 0; i < kMaxElements; ++i)
            if (i != c && s.elements[i].used && s.elements[i].id == entry)
                ++n;
    }
    return n;
}
} // namespace

void SetConnection(State& s, int subject, int other, bool toInput) {
    elProp& driver = s.elements[toInput ? other : subject];
    elProp& load = s.elements[toInput ? subject : other];
    // A wire is never recorded on one side only.
    if (canTake(driver.outputs, load.id) && canTake(load.inputs, driver.id)) {
        addOnce(driver.outputs, load.id);
        addOnce(load.inputs, driver.id);
    }
    PackConnections(s);
}

void DelConnection(State& s, int subject, int other, bool toInput) {
    elProp& driver = s.elements[toInput ? other : subject];
    elProp& load = s.elements[toInput ? subject : other];
    removeAll(load.inputs, driver.id);
    removeAll(driver.outputs, load.id);
    PackConnections(s);
}

void UnlinkElement(State& s, int slot) {
    const elProp& e = s.elements[slot];
    const QString id = e.id;
    for (const QString& driverId : e.inputs) {
        if (driverId.isEmpty())
            continue;
        const int d = s.findElementById(driverId);
        if (d >= 0)
            removeAll(s.elements[d].outputs, id);
    }
    for (const QString& loadId : e.outputs) {
        if (loadId.isEmpty())
            continue;
        const int l = s.findElementById(loadId);
        if (l >= 0)
            removeAll(s.elements[l].inputs, id);
    }
    PackConnections(s);
}

void PackConnections(State& s) {
    for (elProp& e : s.elements) {
        pack(e.outputs);
        pack(e.inputs);
    }
}

int CountUsedInputs(const State& s, int slot) {
    int n = 0;
    for (const QString& entry : s.elements[slot].inputs)
        n += entry.isEmpty() ? 0 : 1;
    return n;
}

QString KindLabel(const State& s, int slot) {
    const elProp& e = s.elements[slot];
    return QStringLiteral(" (") + kindText(kindInfo(e.type), e.inputCount, e.inverted) +
           QLatin1Char(')');
}

QString ElementTitle(const State& s, int slot) {
    return s.elements[slot].name + KindLabel(s, slot);
}

void ConnectInput(State& s, int c, int e) {
    if (!validPair(s, c, e))
        return;
    const elProp& load = s.elements[c];
    const elProp& driver = s.elements[e];
    // Dangling and foreign entries are not counted here, so the array itself may be full.
    if (listedDrivers(s, c) >= load.inputCount || !canTake(load.inputs, driver.id)) {
        warn(s, kAllInputsBusy);
        return;
    }
    if (!canTake(driver.outputs, load.id)) {
        warn(s, kDriverOutputsBusy.arg(ElementTitle(s, e)));
        return;
    }
    SetConnection(s, c, e, true);
    record(s, WireEdit::ConnectInput, c, e);
}

void DisconnectInput(State& s, int c, int e) {
    if (!validPair(s, c, e))
        return;
    DelConnection(s, c, e, true);
    record(s, WireEdit::DisconnectInput, c, e);
}

void ConnectOutput(State& s, int c, int e) {
    if (!validPair(s, c, e))
        return;
    const elProp& driver = s.elements[c];
    const elProp& load = s.elements[e];
    if (CountUsedInputs(s, e) >= load.inputCount || !canTake(load.inputs, driver.id)) {
        warn(s, kTargetInputsBusy);
        return;
    }
    if (!canTake(driver.outputs, load.id)) {
        warn(s, kAllOutputsBusy);
        return;
    }
    SetConnection(s, c, e, false);
    record(s, WireEdit::ConnectOutput, c, e);
}

void DisconnectOutput(State& s, int c, int e) {
    if (!validPair(s, c, e))
        return;
    DelConnection(s, c, e, false);
    record(s, WireEdit::DisconnectOutput, c, e);
}

} // namespace korvane
