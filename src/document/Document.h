#pragma once

#include "History.h"
#include "model/ElProp.h"

#include <QHash>
#include <QString>
#include <array>
#include <cstdint>
#include <random>

namespace korvane {

// The link list can take `id`: it holds it already or has a free entry.
bool canTake(const LinkList& list, const QString& id);

// The circuit being edited: the 500-slot element table, the id index over it and the edit
// history. Everything reads the table freely; every write goes through the document, so that
// it can keep the wiring invariants (a wire recorded on both sides, link lists packed to the
// front) and count the change.
//
// The generation changes with every write except a level (`value`) written back by the
// evaluation; the drawing generation also stays when an input point is switched (setActive),
// so it changes only with what the picture shows besides the levels. Generations are unique
// in the process, so a cache holding one can tell both "this table changed" and "this is
// another table" from it.
class Document {
public:
    using Elements = std::array<elProp, kMaxElements>;

    Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    const Elements& elements() const { return elements_; }
    const elProp& operator[](int slot) const { return elements_[std::size_t(slot)]; }
    bool isUsedSlot(int slot) const {
        return slot >= 0 && slot < kMaxElements && elements_[std::size_t(slot)].used;
    }
    int usedCount() const;
    std::uint64_t generation() const { return generation_; }
    std::uint64_t drawingGeneration() const { return drawingGeneration_; }

    History& history() { return history_; }
    const History& history() const { return history_; }

    // --- ids and names ---
    // The lowest used slot bearing this id, or -1.
    int findElementById(const QString& id) const;
    // 20 random characters that no free slot holds as its id.
    QString makeElementId();
    bool nameInUse(const QString& name) const;
    // The generator behind new ids, for a test that seeds or replays it.
    std::mt19937& idGenerator() { return random_; }
    // The proposed name, or the first free one made by numbering its trailing digits from 1;
    // a random id for an empty proposal.
    QString uniqueName(const QString& proposed);
    // The least k from 1 such that prefix + k is not in use.
    int nextNameNumber(const QString& prefix) const;

    // --- levels ---
    // `value` and `active` of every slot, packed. The drawing tick reads and writes levels
    // twenty times a second; going to the records instead would bring the whole table (half
    // a megabyte) into the caches every time. Made again after a change of the table; as with
    // id lookups, finish a write through `edit` before reading them.
    struct Levels {
        std::array<std::uint8_t, kMaxElements> value{};
        std::array<std::uint8_t, kMaxElements> active{};
    };
    const Levels& levels() const {
        if (levelsGeneration_ != generation_)
            packLevels();
        return levels_;
    }

    // --- writes ---
    // The lowest free slot, its level cleared and its wires removed; -1 when all are used.
    int findFreeSlot();
    // Any field of a slot. The write counts as a change; finish it before the next id lookup,
    // which may index the table again.
    elProp& edit(int slot);
    // The evaluation's result for a slot: not a change of the circuit. The record is written
    // only when the level changes, so that a tick touches the records of the few elements
    // whose level moved.
    void setLevel(int slot, bool value) {
        const std::size_t i(slot);
        const std::uint8_t level = value ? 1 : 0;
        if (levels().value[i] != level) {
            levels_.value[i] = level;
            elements_[i].value = value;
        }
    }
    // Switches an input point: a change of the circuit, but not of its drawing.
    void setActive(int slot, bool on);
    // Frees every slot; the slots keep their data.
    void freeAll();
    // Wires are stored twice by id: the load's id in the driver's `outputs`, the driver's id
    // in the load's `inputs`. Both sides are written together: when either list has neither
    // the partner nor a free entry, nothing changes.
    void connect(int driver, int load);
    // Removes every entry naming the partner on both sides.
    void disconnect(int driver, int load);
    // Removes the element's id from every partner's lists; its own lists stay as they are.
    void unlink(int slot);
    // Packs the non-empty entries of every slot's lists to the front, keeping their order.
    void packConnections();

private:
    void changed();
    void packLevels() const;

    Elements elements_;
    History history_;
    std::uint64_t generation_ = 0;
    std::uint64_t drawingGeneration_ = 0;
    // Id -> lowest used slot, valid for `indexedGeneration_`.
    mutable QHash<QString, int> slotOfId_;
    mutable std::uint64_t indexedGeneration_ = 0;
    mutable Levels levels_; // valid for `levelsGeneration_`
    mutable std::uint64_t levelsGeneration_ = 0;
    std::mt19937 random_; // for ids, seeded once from the high-resolution clock
};

} // namespace korvane
