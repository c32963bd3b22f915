// Random edit sequences from a fixed seed: undoing all of them must give back the starting
// table, and redoing them the final one.
#include "edit/Clipboard.h"
#include "edit/Connections.h"
#include "edit/EditSupport.h"
#include "edit/Rename.h"
#include "edit/UndoRedo.h"
#include "model/AddElements.h"
#include "model/Kinds.h"
#include "session/StandaloneEditor.h"
#include "support/FakeUi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace korvane;

namespace {
using Table = std::array<elProp, kMaxElements>;

// The record as undo must restore it: the computed level aside, and the wires as sets, since
// a wire made again is appended after its partner's other wires.
elProp comparable(const elProp& e) {
    elProp n = e;
    n.value = false;
    for (LinkList* list : {&n.inputs, &n.outputs}) {
        // Sorts non-empty ids ascending with empties last, so lists holding the same wires compare
        // equal in any order; two empty strings compare neither way, which keeps the ordering
        // strict.
        std::sort(list->begin(), list->end(), [](const QString& a, const QString& b) {
            return !a.isEmpty() && (b.isEmpty() || a < b);
        });
    }
    return n;
}

std::string describe(const elProp& e) {
    std::ostringstream out;
    // One-line dump for failure messages; value is left out, as comparable ignores it.
    out << e.name.toStdString() << " id=" << e.id.toStdString() << " " << e.type.toStdString()
        << " in=" << e.inputCount << " out=" << e.hasOutput << " at " << e.x << "," << e.y << " "
        << e.width << "x" << e.height << " active=" << e.active << " inverted=" << e.inverted
        << " inputs=[" << test::entries(e.inputs).join(',').toStdString() << "] outputs=["
        << test::entries(e.outputs).join(',').toStdString() << "]";
    return out.str();
}

::testing::AssertionResult sameUsedSlots(const Table& expected, const Table& actual) {
    // Free slots are compared only by their used flag, since a removed element keeps its old
    // fields; used slots must match after comparable.
    for (int i = 0; i < kMaxElements; ++i) {
        if (expected[i].used != actual[i].used)
            return ::testing::AssertionFailure() << "slot " << i << " used " << actual[i].used
                                                 << ", expected " << expected[i].used;
        if (expected[i].used && comparable(expected[i]) != comparable(actual[i]))
            return ::testing::AssertionFailure()
                   << "slot " << i << "\n  expected " << describe(expected[i]) << "\n  actual   "
                   << describe(actual[i]);
    }
    return ::testing::AssertionSuccess();
}

// Names containing the record separators and escape, a quote, a space, the id list dot and '<', so
// escaping is exercised through undo and redo.
const std::vector<QString> kAwkwardNames = {
    "A;B", "x>y", "a\\b", "\\", ";", ">", "Lamp 1", "say \"hi\"", "<<", "k;>\\;", "a.b", " ",
};

class RandomEditor {
public:
    // The document's id generator gets the same seed as rng_, so each sequence makes the same ids
    // on every run; the wizard callback also draws from rng_.
    explicit RandomEditor(unsigned seed) : rng_(seed) {
        s.document.idGenerator().seed(seed);
        ui.wizard = [this] { return fillWizard(); };
    }

    test::FakeUi ui;
    StandaloneEditor s{ui};
    // One line per step, printed when an assertion fails.
    std::vector<std::string> log;

    // One random edit (or, now and then, an undo or a redo step).
    void step(bool allowUndo) {
        // Half the time the pointer is far outside the window; otherwise it falls in 100..799 by
        // 100..739.
        ui.cursor = pick(2) ? QPoint{-10000, -10000} : QPoint{100 + pick(700), 100 + pick(640)};
        // Cases 11 and 12, undo and redo, are drawn only when allowed; adding and connecting have
        // two cases each, so they come up twice as often.
        switch (pick(allowUndo ? 13 : 11)) {
        case 0:
        case 1: {
            // Values 0 to 4 are cast directly, so the first five AddKind values are drawn.
            const auto kind = static_cast<AddKind>(pick(5));
            note("add", addElement(s, kind));
            break;
        }
        case 2:
            note("repeat", repeatLastAdded(s));
            break;
        case 3:
            note("wizard", addFromWizard(s));
            break;
        case 4:
            paste();
            break;
        case 5:
            move();
            break;
        case 6:
            rename();
            break;
        case 7:
        case 8:
            connect();
            break;
        case 9:
            disconnect();
            break;
        case 10: {
            const int slot = usedSlot();
            const bool copy = pick(2) == 1;
            // slot is -1 on an empty table; nothing is removed then, but the step is still logged.
            if (slot >= 0)
                CopyRemoveElement(s, slot, copy, true);
            note(copy ? "cut" : "delete", slot);
            break;
        }
        case 11:
            undo(s);
            note("undo", s.history.position());
            break;
        default:
            redo(s);
            note("redo", s.history.position());
            break;
        }
    }

    std::string history() const {
        std::string out;
        for (const std::string& line : log)
            out += "  " + line + "\n";
        return out;
    }

private:
    std::mt19937 rng_;

    // Uniform in 0..n-1, so n must be at least 1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    void note(const std::string& what, int slot) {
        log.push_back(what + " " + std::to_string(slot));
    }

    int usedSlot() {
        std::vector<int> used;
        for (int i = 0; i < kMaxElements; ++i)
            if (s.elements[i].used)
                used.push_back(i);
        // Returns -1 when no slot is used.
        return used.empty() ? -1 : used[pick(static_cast<int>(used.size()))];
    }

    std::optional<elProp> fillWizard() {
        static const QString* types[] = {&InputType, &OutputType, &AndType,
                                         &OrType,    &NotType,    &XorType};
        static const QString* prefixes[] = {&InputPrefix, &OutputPrefix, &AndPrefix,
                                            &OrPrefix,    &NotPrefix,    &XorPrefix};
        // k indexes both parallel arrays; 6, one draw in seven, stands for a cancelled wizard.
        const int k = pick(7);
        if (k == 6)
            return std::nullopt; // cancelled
        elProp w;
        w.type = *types[k];
        w.name = *prefixes[k];
        const bool manyInputs = w.type == AndType || w.type == OrType || w.type == XorType;
        // Input gets no inputs, And, Or and Xor get 1 to 20, the others exactly one; only And and
        // Or may be inverted.
        w.inputCount = w.type == InputType ? 0 : manyInputs ? 1 + pick(20) : 1;
        w.hasOutput = w.type != OutputType;
        w.inverted = (w.type == AndType || w.type == OrType) && pick(2) == 1;
        return w;
    }

    void paste() {
        const int slot = usedSlot();
        // Two times in three the clipboard gets a fresh copy first; otherwise whatever it held
        // before, possibly nothing, is pasted.
        if (slot >= 0 && pick(3) != 0)
            CopyRemoveElement(s, slot, true, false);
        pasteElement(s);
        const int pos = s.history.position();
        // Logs the slot of the last record when that record is an add; the logged source slot may
        // be -1.
        const AddRecord* added = pos > 0 ? std::get_if<AddRecord>(&s.history.at(pos - 1)) : nullptr;
        note("paste of " + std::to_string(slot), added ? added->slot : -1);
    }

    void move() {
        const int slot = usedSlot();
        if (slot < 0)
            return;
        elProp& e = s.document.edit(slot);
        const int x = pick(900) - 100, y = pick(700) - 100;
        // No editor command is used here: the record holding the old and new position is pushed
        // before the element moves, with x in -100..799 and y in -100..599.
        s.history.push(MoveRecord{slot, QPoint(e.x, e.y), QPoint(x, y)});
        e.x = x;
        e.y = y;
        note("move", slot);
    }

    void rename() {
        const int slot = usedSlot();
        if (slot < 0)
            return;
        QString name;
        switch (pick(3)) {
        case 0:
            name = kAwkwardNames[pick(static_cast<int>(kAwkwardNames.size()))];
            break;
        case 1:
            name = s.elements[pick(kMaxElements / 50)].name; // often taken
            break;
        default:
            name = QStringLiteral("N%1").arg(pick(50));
            break;
        }
        // A refused rename returns false and changes nothing; the step is logged either way.
        confirmRename(s, slot, name);
        note("rename to '" + name.toStdString() + "'", slot);
    }

    bool drives(int d, int l) const {
        // True when l lists d's id among its inputs, that is, when d drives l.
        return test::entries(s.elements[l].inputs).contains(s.elements[d].id);
    }

    // As the connections editor offers them: never a pair already wired that way.
    void connect() {
        const int c = usedSlot(), e = usedSlot();
        // c < 0 means an empty table, where e is -1 as well.
        if (c < 0 || c == e)
            return;
        if (pick(2) == 0) {
            // ConnectInput(c, e) makes e drive c, so that is the pair checked.
            if (!drives(e, c))
                ConnectInput(s, c, e);
            note("connect input of " + std::to_string(c) + " from", e);
        } else {
            if (!drives(c, e))
                ConnectOutput(s, c, e);
            note("connect output of " + std::to_string(c) + " to", e);
        }
    }

    // As the editor offers them: only wires that exist.
    void disconnect() {
        const int c = usedSlot();
        if (c < 0)
            return;
        const bool input = pick(2) == 0;
        // Picks an existing entry from the chosen side of c.
        const QStringList ids = test::entries(input ? s.elements[c].inputs : s.elements[c].outputs);
        if (ids.isEmpty())
            return;
        const int e = s.document.findElementById(ids[pick(static_cast<int>(ids.size()))]);
        if (input)
            DisconnectInput(s, c, e);
        else
            DisconnectOutput(s, c, e);
        note(std::string(input ? "disconnect input of " : "disconnect output of ") +
                 std::to_string(c) + " and",
             e);
    }
};
} // namespace

TEST(UndoProperty, UndoingEverythingRestoresTheStartAndRedoingRestoresTheEnd) {
    constexpr int kSequences = 2000;
    for (int seq = 0; seq < kSequences; ++seq) {
        // Each sequence has its own seed, the base plus its index, so a failure replays exactly.
        RandomEditor ed(20240611u + static_cast<unsigned>(seq));
        Editor& s = ed.s;
        // Zero to twelve warm-up steps without undo build a starting table; clearing the history
        // afterwards makes that table the point undo returns to.
        const int warmup = static_cast<int>(seq % 13);
        for (int i = 0; i < warmup; ++i)
            ed.step(false);
        s.history.clear();
        ed.log.push_back("-- history cleared");
        const Table start = s.elements;

        // Sequences run from 1 to 40 steps.
        const int length = 1 + seq % 40;
        for (int i = 0; i < length; ++i) {
            ed.step(true);
            // Wiring must stay consistent after every single step, not only at the end.
            ASSERT_TRUE(test::wiringConsistent(s, true)) << "sequence " << seq << "\n"
                                                         << ed.history();
        }
        const Table end = s.elements;
        const int endPos = s.history.position();

        // Undo until no record is left.
        while (s.history.position() > 0)
            undo(s);
        ASSERT_TRUE(sameUsedSlots(start, s.elements)) << "after undo, sequence " << seq << "\n"
                                                      << ed.history();
        ASSERT_TRUE(test::wiringConsistent(s, true));
        // An undo with nothing left must change nothing.
        undo(s);
        ASSERT_TRUE(sameUsedSlots(start, s.elements));

        // Redoing as many steps as were undone must reach the same position and the end table.
        for (int i = 0; i < endPos; ++i)
            redo(s);
        ASSERT_EQ(s.history.position(), endPos);
        ASSERT_TRUE(sameUsedSlots(end, s.elements)) << "after redo, sequence " << seq << "\n"
                                                    << ed.history();
        ASSERT_TRUE(test::wiringConsistent(s, true));
    }
}
