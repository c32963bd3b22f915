/*
 * Carries out the connections editor's commands on a current element c and a partner e, and builds
 * the titles the editor shows. Each command requires c and e to be distinct used slots. It checks
 * the load's input count and both link lists, and warns in the Connections window when it refuses.
 * Otherwise it writes the wire through the document and pushes a WireRecord by ids. In the Input
 * commands c is the load and e the driver; the Output commands swap the roles.
 */
#include "Connections.h"

#include "model/Kinds.h"
#include "session/Editor.h"

namespace korvane {

namespace {
const QString kAllInputsBusy = QStringLiteral("Все входы заняты!");
const QString kTargetInputsBusy = QStringLiteral("Все входы у этого элемента заняты!");
const QString kAllOutputsBusy = QStringLiteral("Все выходы этого элемента заняты!");
// The same refusal when the full driver is another element than the one the editor shows.
const QString kDriverOutputsBusy = QStringLiteral("Все выходы элемента \"%1\" заняты!");

bool validPair(const Editor& s, int c, int e) {
    return c != e && s.document.isUsedSlot(c) && s.document.isUsedSlot(e);
}

void warn(Editor& s, const QString& text) {
    s.prompts.message(Window::Connections, text, Icon::Warning);
}

void record(Editor& s, WireEdit edit, int c, int e) {
    s.history.push(WireRecord{edit, s.elements[c].id, s.elements[e].id});
}

// Drivers the editor lists for c: one per entry of c's `inputs` and used element other than c
// bearing that id.
int listedDrivers(const Editor& s, int c) {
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

int CountUsedInputs(const Editor& s, int slot) {
    int n = 0;
    for (const QString& entry : s.elements[slot].inputs)
        n += entry.isEmpty() ? 0 : 1;
    return n;
}

QString KindLabel(const Editor& s, int slot) {
    const elProp& e = s.elements[slot];
    // The result has the form " (kind text)", which ElementTitle appends to the name.
    return QStringLiteral(" (") + kindText(kindInfo(e.type), e.inputCount, e.inverted) +
           QLatin1Char(')');
}

QString ElementTitle(const Editor& s, int slot) {
    return s.elements[slot].name + KindLabel(s, slot);
}

void ConnectInput(Editor& s, int c, int e) {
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
    // e drives c, so e is passed first as the driver.
    s.document.connect(e, c);
    record(s, WireEdit::ConnectInput, c, e);
}

void DisconnectInput(Editor& s, int c, int e) {
    if (!validPair(s, c, e))
        return;
    // Every entry naming e is cleared, and a record is pushed even when no wire existed.
    s.document.disconnect(e, c);
    record(s, WireEdit::DisconnectInput, c, e);
}

void ConnectOutput(Editor& s, int c, int e) {
    if (!validPair(s, c, e))
        return;
    const elProp& driver = s.elements[c];
    const elProp& load = s.elements[e];
    // Unlike ConnectInput, this check counts every non-empty entry of the target's inputs,
    // dangling ones included.
    if (CountUsedInputs(s, e) >= load.inputCount || !canTake(load.inputs, driver.id)) {
        warn(s, kTargetInputsBusy);
        return;
    }
    if (!canTake(driver.outputs, load.id)) {
        warn(s, kAllOutputsBusy);
        return;
    }
    s.document.connect(c, e);
    record(s, WireEdit::ConnectOutput, c, e);
}

void DisconnectOutput(Editor& s, int c, int e) {
    if (!validPair(s, c, e))
        return;
    s.document.disconnect(c, e);
    record(s, WireEdit::DisconnectOutput, c, e);
}

} // namespace korvane
