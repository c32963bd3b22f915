#include "Settle.h"
#include "files/SchemeTestSupport.h"
#include "session/StandaloneEditor.h"
#include "support/FakeUi.h"

namespace korvane::cli {
namespace {

using test::FakeUi;
using test::placeElement;
using test::wire;

// A switched-on input point in slot 3 drives two NOT gates and an output point whose slots
// descend along the path, so each pass moves the change one stage on.
void buildDescendingChain(Editor& s) {
    const int out = placeElement(s, 0, OutputType, {.name = "out"});
    const int first = placeElement(s, 1, NotType, {.name = "n1"});
    const int second = placeElement(s, 2, NotType, {.name = "n2"});
    const int in = placeElement(s, 3, InputType, {.name = "in"});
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
    const int gate = placeElement(s, 0, NotType, {.name = "n"});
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
    const int gate = placeElement(s, 0, NotType, {.name = "n"});
    wire(s, gate, gate);
    for (int count = 0; count < 4; ++count) {
        s.document.edit(gate).value = false;
        runPasses(s, count);
        EXPECT_EQ(s.elements[gate].value, count % 2 == 1) << count;
    }
}

} // namespace
} // namespace korvane::cli
