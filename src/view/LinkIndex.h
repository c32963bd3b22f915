#pragma once

#include "model/ElProp.h"
#include "model/Kinds.h"

#include <QHash>
#include <QString>
#include <array>
#include <cstdint>

namespace korvane {

class State;

// Answers "which slot does this id name?" exactly as a linear first-match scan over the used
// slots would, without scanning. The index is never told about edits: it keeps a copy of every
// string it has read, and because Qt strings share their data, any later write to a table
// string (assignment, clear, in-place change) leaves it with different data than the copy.
// Comparing data pointers therefore tells a current entry from a changed one, and a changed
// `used` flag or id rebuilds the id table before the next lookup.
class LinkIndex {
public:
    // The process's index, brought up to date with the table of `s`. Valid until the table's
    // `used` flags, ids, kinds or link entries change; call again before the next pass.
    static LinkIndex& forTable(const State& s);

    ElementKind kind(int slot) const { return slots_[slot].kind; }
    // The first used slot bearing the same id as `slot` (which must be in use).
    int sameIdSlot(int slot) const { return slots_[slot].firstWithId; }
    // The first used slot whose id equals entry k of the slot's `inputs` (or `outputs`); -1
    // when none does. An empty entry names the first used element with an empty id, if any.
    int inputSlot(int slot, int k) { return resolve(inputs_[slot][k], table(slot).inputs[k]); }
    int outputSlot(int slot, int k) { return resolve(outputs_[slot][k], table(slot).outputs[k]); }

private:
    struct SlotSeen {
        bool used = false;
        QString id;
        QString type;
        ElementKind kind = ElementKind::Other;
        int firstWithId = -1;
    };
    struct EntrySeen {
        QString text;
        int slot = -1;
        std::uint32_t generation = 0;
    };
    using EntryRow = std::array<EntrySeen, kMaxLinks>;

    LinkIndex();
    void refresh(const State& s);
    void rebuildIds();
    const elProp& table(int slot) const;
    int resolve(EntrySeen& seen, const QString& now) const;

    const State* state_ = nullptr;
    std::uint32_t generation_ = 1;
    QHash<QString, int> firstSlotOfId_;
    std::array<SlotSeen, kMaxElements> slots_;
    std::array<EntryRow, kMaxElements> inputs_;
    std::array<EntryRow, kMaxElements> outputs_;
};

} // namespace korvane
