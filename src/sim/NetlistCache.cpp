#include "NetlistCache.h"

#include "model/Kinds.h"
#include "model/State.h"

#include <algorithm>

namespace korvane {

namespace {
// The input entries the pass reads for an element of this kind.
int entriesRead(const elProp& e) {
    switch (kindInfo(e.type).reads) {
    case InputsRead::First:
        return 1;
    case InputsRead::Count:
        return std::clamp(e.inputCount, 0, kMaxLinks);
    case InputsRead::None:
        break;
    }
    return 0;
}
} // namespace

const Netlist& NetlistCache::netlistOf(const State& s) {
    if (!valid_ || !matches(s)) {
        netlist_ = compileNetlist(s);
        remember(s);
        valid_ = true;
    }
    return netlist_;
}

bool NetlistCache::matches(const State& s) const {
    bool same = true;
    for (int i = 0; i < kMaxElements; ++i)
        same &= used_[std::size_t(i)] == s.elements[i].used;
    if (!same)
        return false;
    // The same data means the same text: the copy keeps the data alive and shared, so
    // nothing can have written to it in place. One walk over each used element's record.
    const QChar* const* data = data_.data();
    for (const SlotSeen& seen : slots_) {
        const elProp& e = s.elements[seen.slot];
        same &= e.inputCount == seen.inputCount && e.inverted == seen.inverted;
        same &= e.id.constData() == data[0];
        same &= e.type.constData() == data[1];
        data += 2;
        for (int k = 0; k < seen.entries; ++k)
            same &= e.inputs[std::size_t(k)].constData() == *data++;
    }
    return same;
}

void NetlistCache::remember(const State& s) {
    slots_.clear();
    strings_.clear();
    data_.clear();
    for (int i = 0; i < kMaxElements; ++i) {
        const elProp& e = s.elements[i];
        used_[std::size_t(i)] = e.used;
        if (!e.used)
            continue;
        const int entries = entriesRead(e);
        slots_.push_back({i, e.inputCount, e.inverted, entries});
        auto keep = [&](const QString& text) {
            strings_.push_back(text);
            data_.push_back(strings_.back().constData());
        };
        keep(e.id);
        keep(e.type);
        for (int k = 0; k < entries; ++k)
            keep(e.inputs[std::size_t(k)]);
    }
}

} // namespace korvane
