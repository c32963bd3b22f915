#include "document/Document.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace korvane;

namespace {
// The packed levels say what the records say, slot by slot.
void expectLevelsOfRecords(const Document& d, const char* after) {
    const Document::Levels& levels = d.levels();
    for (int i = 0; i < kMaxElements; ++i) {
        ASSERT_EQ(levels.value[std::size_t(i)], d[i].value ? 1 : 0) << after << ", slot " << i;
        ASSERT_EQ(levels.active[std::size_t(i)], d[i].active ? 1 : 0) << after << ", slot " << i;
    }
}
} // namespace

// Every kind of write, each after the packed levels were read, so a copy made before the write
// and kept after it would show.
TEST(PackedLevels, FollowEveryWriteToTheTable) {
    auto d = std::make_unique<Document>();
    d->edit(0).used = true;
    d->edit(1).used = true;
    d->edit(7).value = true;
    struct Write {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Write> writes = {
        {"computed level set", [&] { d->setLevel(0, true); }},
        {"the same level again", [&] { d->setLevel(0, true); }},
        {"computed level cleared", [&] { d->setLevel(0, false); }},
        {"input switched on", [&] { d->setActive(1, true); }},
        {"level edited", [&] { d->edit(3).value = true; }},
        {"switch edited", [&] { d->edit(1).active = false; }},
        {"computed level over an edited one", [&] { d->setLevel(3, false); }},
        {"slot taken (its level cleared)", [&] { d->findFreeSlot(); }},
        {"all freed", [&] { d->freeAll(); }},
    };
    expectLevelsOfRecords(*d, "start");
    for (const Write& w : writes) {
        (void)d->levels();
        w.make();
        expectLevelsOfRecords(*d, w.what);
    }
}

// A level written back without a change of the circuit still reaches the record that files,
// the clipboard and the hover hint read.
TEST(PackedLevels, ComputedLevelsReachTheRecords) {
    auto d = std::make_unique<Document>();
    const std::uint64_t generation = d->generation();
    for (int i = 0; i < kMaxElements; i += 3)
        d->setLevel(i, true);
    for (int i = 0; i < kMaxElements; ++i)
        ASSERT_EQ(d->elements()[std::size_t(i)].value, i % 3 == 0) << i;
    EXPECT_EQ(d->generation(), generation);
    expectLevelsOfRecords(*d, "levels computed");
}
