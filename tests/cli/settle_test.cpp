#include "Settle.h"
#include "files/SchemeTestSupport.h"
#include "session/StandaloneEditor.h"
#include "support/FakeUi.h"

namespace korvane::cli {
namespace {

using test::FakeUi;
using test::place;
using test::wire;

// A switched-on input point in slot 3 drives two NOT gates and an output point whose slots
// descend along the path, so each pass moves the change one stage on.
void buildDescendingChain(Editor& s) {
    const int out = place(s, 0, OutputType, "out", 0, 0, 1);
    const int first = place(s, 1, NotType, "n1", 0, 0, 1);
    const int second = place(s, 2, NotType, "n2", 0, 0, 1);
    const int in = place(s, 3, InputType, "in", 0, 0, 0);
    s.document.edit(in).active = true;
    wire(s, in, second);
    wire(s, second, first);
    wire(s, first, out);
}

TEST(Settle, CountsThePassesUpToTheQuietOne) {
    FakeUi ui;
    StandaloneEditor s(ui);
    buildDescendingChain(s);
    EXPECT_EQ(settle(s), 3); // n1 changes, then out, then nothing
    EXPECT_TRUE(s.elements[0].value);
}

TEST(Settle, GivesUpWhenTheLimitIsReachedWhileLevelsStillChange) {
    FakeUi ui;
    StandaloneEditor s(ui);
    buildDescendingChain(s);
    EXPECT_EQ(settle(s, 2), std::nullopt);
    EXPECT_TRUE(s.elements[0].value); // the two passes did run
    EXPECT_EQ(settle(s, 1), 1);
}

TEST(Settle, SelfDrivenNotGateNeverSettles) {
    FakeUi ui;
    StandaloneEditor s(ui);
    const int gate = place(s, 0, NotType, "n", 0, 0, 1);
    wire(s, gate, gate);
    EXPECT_EQ(settle(s, 5), std::nullopt);
    EXPECT_TRUE(s.elements[gate].value); // five flips from 0
    EXPECT_EQ(settle(s), std::nullopt);
}

TEST(Settle, EmptyTableSettlesInOnePass) {
    FakeUi ui;
    StandaloneEditor s(ui);
    EXPECT_EQ(settle(s), 1);
}

TEST(RunPasses, RunsExactlyTheGivenNumber) {
    FakeUi ui;
    StandaloneEditor s(ui);
    const int gate = place(s, 0, NotType, "n", 0, 0, 1);
    wire(s, gate, gate);
    for (int count = 0; count < 4; ++count) {
        s.document.edit(gate).value = false;
        runPasses(s, count);
        EXPECT_EQ(s.elements[gate].value, count % 2 == 1) << count;
    }
}

} // namespace
} // namespace korvane::cli
