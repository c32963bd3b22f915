#include "LinkIndex.h"

#include "model/State.h"

#include <memory>

namespace korvane {

namespace {
// True when `now` still shares the data of the copy `seen`. The copy keeps that data alive
// and shared, so no write can have changed it in place: equal data means equal text.
bool unchanged(const QString& seen, const QString& now) {
    return seen.constData() == now.constData() && seen.size() == now.size();
}
} // namespace

LinkIndex::LinkIndex() {
    firstSlotOfId_.reserve(kMaxElements);
}

LinkIndex& LinkIndex::forTable(const State& s) {
    // One index serves the process; it checks itself against whichever table it is given.
    static const std::unique_ptr<LinkIndex> index(new LinkIndex);
    index->refresh(s);
    return *index;
}

const elProp& LinkIndex::table(int slot) const {
    return state_->elements[slot];
}

void LinkIndex::refresh(const State& s) {
    state_ = &s;
    bool idsChanged = false;
    for (int i = 0; i < kMaxElements; ++i) {
        const elProp& e = s.elements[i];
        SlotSeen& seen = slots_[i];
        if (seen.used != e.used || !unchanged(seen.id, e.id)) {
            seen.used = e.used;
            seen.id = e.id;
            idsChanged = true;
        }
        if (!unchanged(seen.type, e.type)) {
            seen.type = e.type;
            seen.kind = kindOf(e.type);
        }
    }
    if (idsChanged)
        rebuildIds();
}

void LinkIndex::rebuildIds() {
    firstSlotOfId_.clear();
    // Inserting from the top down leaves each id with its lowest used slot (first match).
    for (int i = kMaxElements - 1; i >= 0; --i)
        if (slots_[i].used)
            firstSlotOfId_.insert(slots_[i].id, i);
    for (SlotSeen& seen : slots_)
        seen.firstWithId = seen.used ? firstSlotOfId_.value(seen.id, -1) : -1;
    ++generation_; // every resolved entry is looked up again
}

int LinkIndex::resolve(EntrySeen& seen, const QString& now) const {
    if (seen.generation != generation_ || !unchanged(seen.text, now)) {
        seen.text = now;
        seen.generation = generation_;
        seen.slot = firstSlotOfId_.value(now, -1);
    }
    return seen.slot;
}

} // namespace korvane
