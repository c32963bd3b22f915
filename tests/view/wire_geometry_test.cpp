/*
 * Tests wire routing between placed gates. schemeWire turns an output index, a source and a target
 * into a polyline, which is compared with hand-worked corner points; straightWire joins the two
 * middles. WirePlan must produce exactly the wires of a reference pass that looks each output id
 * up again. The fixture places elements through an editor driven by a fake UI and connects them
 * with a circuit builder, so each test places, then wires, then asks for routes.
 */
#include "CircuitBuilder.h"
#include "session/StandaloneEditor.h"
#include "support/FakeUi.h"
#include "view/WireGeometry.h"
#include "view/WirePlan.h"

#include <gtest/gtest.h>
#include <random>

using namespace korvane;

namespace {
using Points = std::vector<QPoint>;

// Members are built in declaration order, so the fake UI exists before the editor that takes it,
// and the editor exists before the builder that takes it.
struct Wires : ::testing::Test {
    test::FakeUi ui;
    StandaloneEditor s{ui};
    test::CircuitBuilder build{s};

    // Source slot 0 and target slot 1 (gates of 25 x 40), wired once from output 0 to input 0.
    void pair(QPoint source, QPoint target) {
        test::placeElement(s, 0, AndType, {.at = source});
        test::placeElement(s, 1, AndType, {.at = target});
        build.wire(0, 1, 0);
    }
    // Returns the k-th output wire of the source slot toward the target slot as plain points; the
    // defaults give the wire that pair makes.
    Points route(int k = 0, int source = 0, int target = 1) {
        return schemeWire(k, s.elements[source], s.elements[target]).toVector();
    }
};

TEST_F(Wires, RoutesEachPlacementOfTheTarget) {
    struct Case {
        const char* what;
        QPoint source, target;
        Points expected;
    };
    // Each list starts at the source's right edge at mid-height (20 for a 40-high gate) and ends
    // on the target's input. Detours approach from 12 left of the target and pass 10 beyond its
    // top or bottom edge: a target at y 200 gives a detour at 190, and one ending at y 140 gives
    // 150.
    const std::vector<Case> cases = {
        {"clear to the right: direct",
         {0, 0},
         {100, 50},
         {{25, 20}, {50, 20}, {50, 70}, {100, 70}}},
        {"exactly one target width to spare: direct",
         {0, 0},
         {50, 0},
         {{25, 20}, {37, 20}, {37, 20}, {50, 20}}},
        {"right but closer than a target width: detour below",
         {0, 0},
         {40, 0},
         {{25, 20}, {37, 20}, {37, 50}, {28, 50}, {28, 20}, {40, 20}}},
        {"source higher: detour above the target",
         {100, 100},
         {110, 200},
         {{125, 120}, {137, 120}, {137, 190}, {98, 190}, {98, 220}, {110, 220}}},
        {"source lower: detour below the target",
         {100, 300},
         {110, 100},
         {{125, 320}, {137, 320}, {137, 150}, {98, 150}, {98, 120}, {110, 120}}},
        {"target to the left: run is one and a half widths",
         {300, 0},
         {0, 100},
         {{325, 20}, {337, 20}, {337, 90}, {-12, 90}, {-12, 120}, {0, 120}}},
        {"far left and right runs half the distance",
         {0, 0},
         {200, 0},
         {{25, 20}, {100, 20}, {100, 20}, {200, 20}}},
    };
    // Slots 0 and 1 are placed again for every case, so each case reuses the same two slots.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pair(c.source, c.target);
        EXPECT_EQ(route(), c.expected);
    }
}

TEST_F(Wires, DetourThatWouldCrossTheSourcePassesBelowIt) {
    // Source middle 120 above the target's 150, so the detour would run at 120, through the
    // source; it moves below the source to 150. The target has two inputs, the source on the
    // first.
    test::placeElement(s, 0, AndType, {.at = {100, 100}});
    test::placeElement(s, 1, AndType, {.at = {90, 130}});
    test::placeElement(s, 2, InputType);
    build.wire(0, 1, 0);
    // The second wire takes input 1, so the two connected inputs share the target's height: input
    // 0 lands at 130 + 40 / 3 = 143, and the approach comes from 90 - 12 = 78.
    build.wire(2, 1, 1);
    EXPECT_EQ(route(),
              (Points{{125, 120}, {137, 120}, {137, 150}, {78, 150}, {78, 143}, {90, 143}}));
}

TEST_F(Wires, ClosePairDrivingEachOtherCrossesTheGapWithASlantedSegment) {
    test::placeElement(s, 0, NotType, {.at = {100, 100}});
    test::placeElement(s, 1, NotType, {.at = {100, 200}});
    build.wire(0, 1, 0);
    build.wire(1, 0, 0);
    // The segment from (137, 140) to (88, 200) is the slanted one, with both x and y changing
    // between the source's lower side and the target's top.
    EXPECT_EQ(route(0, 0, 1),
              (Points{{125, 120}, {137, 120}, {137, 140}, {88, 200}, {88, 220}, {100, 220}}));
    EXPECT_EQ(route(0, 1, 0),
              (Points{{125, 220}, {137, 220}, {137, 200}, {88, 140}, {88, 120}, {100, 120}}));

    // Too far apart sideways for the pair rule: the ordinary detour.
    s.document.edit(1).x = 40;
    // With the target moved to x 40, the third point drops to 190, ten above the target's top at
    // 200, as in the plain detour.
    EXPECT_EQ(route(0, 0, 1).at(2), QPoint(137, 190));
    // Side by side in height: also the ordinary detour.
    s.document.edit(1).x = 100;
    s.document.edit(1).y = 130;
    EXPECT_EQ(route(0, 0, 1).at(2), QPoint(137, 150));
}

TEST_F(Wires, WiresFanOutOverTheSourceAndArriveAtTheirInput) {
    test::placeElement(s, 0, InputType); // 25 x 25
    test::placeElement(s, 1, AndType, {.at = {100, 0}, .inputCount = 3});
    test::placeElement(s, 2, AndType, {.at = {100, 100}});
    test::placeElement(s, 3, InputType, {.at = {0, 200}});
    // Slot 3 takes input 0 of slot 1 first, so slot 0's wire lands on input 1 at 0 + 2 * 13 = 26.
    build.wire(3, 1, 0);
    build.wire(0, 1, 1);
    build.wire(0, 2, 0);
    // Source: two wires, step 25 / 3 = 8. Target 1: two inputs connected, step 40 / 3 = 13.
    EXPECT_EQ(route(0, 0, 1), (Points{{25, 8}, {50, 8}, {50, 26}, {100, 26}}));
    // The second output wire leaves at 2 * 8 = 16, and slot 2 has only one connected input, so it
    // arrives at its middle, 100 + 20 = 120.
    EXPECT_EQ(route(1, 0, 2), (Points{{25, 16}, {50, 16}, {50, 120}, {100, 120}}));
}

TEST_F(Wires, TwoInputsFromOneSourceBothEndAtTheLaterInput) {
    test::placeElement(s, 0, InputType);
    test::placeElement(s, 1, AndType, {.at = {100, 0}});
    build.wire(0, 1, 0);
    build.wire(0, 1, 1);
    EXPECT_EQ(route(0, 0, 1), (Points{{25, 8}, {50, 8}, {50, 26}, {100, 26}}));
    // Both wires end at 26, the second input's height, while they leave at 8 and 16, one point per
    // output wire.
    EXPECT_EQ(route(1, 0, 1), (Points{{25, 16}, {50, 16}, {50, 26}, {100, 26}}));
}

TEST_F(Wires, StraightStyleJoinsTheVerticalMiddles) {
    test::placeElement(s, 0, InputType, {.at = {300, 10}});
    test::placeElement(s, 1, AndType, {.at = {0, 100}});
    // No wire is needed: the input at y 10 with height 25 has its middle at 10 + 12 = 22, and the
    // gate at y 100 has its middle at 120.
    EXPECT_EQ(straightWire(s.elements[0], s.elements[1]).toVector(), (Points{{325, 22}, {0, 120}}));
}

TEST_F(Wires, CoordinatesFromDamagedDataSaturateInsteadOfOverflowing) {
    // The source's x plus its width exceeds the int range, and the expected first x is exactly the
    // int maximum 2147483647; six points means the detour branch was taken.
    pair({2147483000, 2147483000}, {-2147483000, 0});
    s.document.edit(0).width = 2147483000;
    const Points points = route();
    ASSERT_EQ(points.size(), 6u);
    EXPECT_EQ(points[0].x(), 2147483647);
}

// The wires of a pass as they are defined: each output entry looked up linearly, each route
// computed from the two records.
std::vector<std::tuple<int, int, int, Points>> referenceWires(const Editor& s) {
    std::vector<std::tuple<int, int, int, Points>> out;
    for (int i = 0; i < kMaxElements; ++i) {
        const elProp& e = s.document.edit(i);
        if (!e.used)
            continue;
        for (int k = 0; k < kMaxLinks; ++k) {
            if (e.outputs[k].isEmpty())
                continue;
            // A negative result drops the wire, and only the slot that findElementById returns is
            // used when ids repeat.
            const int t = s.document.findElementById(e.outputs[k]);
            if (t < 0)
                continue;
            // Only style 1 draws straight wires; every other value, including 0 and 2 from the
            // random test, uses schemeWire.
            const Polyline line = s.session.connectionStyle == 1 ? straightWire(e, s.elements[t])
                                                                 : schemeWire(k, e, s.elements[t]);
            out.emplace_back(i, k, t, line.toVector());
        }
    }
    return out;
}

std::vector<std::tuple<int, int, int, Points>> plannedWires(const Editor& s) {
    std::vector<std::tuple<int, int, int, Points>> out;
    // One plan serves the whole pass. The vectors are compared in order, so the plan must report
    // wires slot by slot and in the same output order as the reference loops.
    WirePlan plan(s);
    for (int i = 0; i < kMaxElements; ++i)
        plan.forEachWire(i, [&](int k, int t, const Polyline& line) {
            out.emplace_back(i, k, t, line.toVector());
        });
    return out;
}

TEST_F(Wires, PlanGivesTheSameWiresAsLookingEachIdUp) {
    // The fixed seed makes every run replay the same rounds.
    std::mt19937 rng(7);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    constexpr int kSlots = 30;
    for (int round = 0; round < 300; ++round) {
        // Every 50 rounds all 30 slots are placed again with 20 inputs each and 150 random wires
        // are added. Each round then makes one random change to ids, links, positions, use or
        // style before comparing.
        if (round % 50 == 0) {
            const QString kinds[] = {InputType, OutputType, AndType, XorType};
            for (int i = 0; i < kSlots; ++i)
                test::placeElement(s, i, kinds[pick(4)],
                                   {.at = {pick(300), pick(300)}, .inputCount = 20});
            for (int n = 0; n < 150; ++n)
                build.wire(pick(kSlots), pick(kSlots), pick(20));
        }
        elProp& e = s.document.edit(pick(kSlots));
        const elProp& other = s.document.edit(pick(kSlots));
        switch (pick(8)) {
        case 0:
            e.used = !e.used;
            break;
        case 1:
            e.id = other.id; // repeated ids
            break;
        case 2:
            e.id.clear(); // an empty id equals every empty entry
            break;
        case 3:
            e.inputs[pick(20)] = other.id;
            break;
        case 4:
            e.outputs[pick(20)] = other.id;
            break;
        case 5:
            e.outputs[pick(20)].clear();
            break;
        case 6:
            e.x = pick(300);
            e.y = pick(300);
            break;
        case 7:
            s.session.connectionStyle = pick(3);
            break;
        }
        // ASSERT stops at the first mismatching round and prints its number.
        ASSERT_EQ(plannedWires(s), referenceWires(s)) << "round " << round;
    }
}

} // namespace
