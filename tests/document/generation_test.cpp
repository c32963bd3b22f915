/*
 * Checks which document writes advance the two change counters. setLevel moves neither, setActive
 * moves only generation, and edits through edit, connect, findFreeSlot and freeAll move both. Each
 * case reads both counters, makes one write and compares, so each result stands on its own.
 */
#include "document/Document.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace korvane;

// Which writes move the generation (everything but computed levels) and the drawing
// generation (everything but levels, switched or computed).
TEST(Generation, LevelsMoveNeitherOrOnlyTheGeneration) {
    auto d = std::make_unique<Document>();
    // Two used slots, so that connect(0, 1) has elements to wire.
    d->edit(0).used = true;
    d->edit(1).used = true;
    struct Write {
        const char* what;
        std::function<void()> make;
        bool generation;
        bool drawing;
    };
    const std::vector<Write> writes = {
        {"computed level", [&] { d->setLevel(0, true); }, false, false},
        {"input switched", [&] { d->setActive(0, true); }, true, false},
        {"field edited", [&] { d->edit(0).x = 5; }, true, true},
        {"switched as an edit", [&] { d->edit(0).active = false; }, true, true},
        {"wired", [&] { d->connect(0, 1); }, true, true},
        {"slot taken", [&] { d->findFreeSlot(); }, true, true},
        {"all freed", [&] { d->freeAll(); }, true, true},
    };
    for (const Write& w : writes) {
        const std::uint64_t generation = d->generation();
        const std::uint64_t drawing = d->drawingGeneration();
        w.make();
        EXPECT_EQ(d->generation() != generation, w.generation) << w.what;
        EXPECT_EQ(d->drawingGeneration() != drawing, w.drawing) << w.what;
    }
    // Both writes made through edit, x = 5 and active back to false, are in the table.
    EXPECT_TRUE(d->elements()[0].active == false && d->elements()[0].x == 5);
    // Another document never shares a generation with this one.
    auto other = std::make_unique<Document>();
    EXPECT_NE(other->generation(), d->generation());
    EXPECT_NE(other->drawingGeneration(), d->drawingGeneration());
}
