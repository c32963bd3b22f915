/*
 * Tests CalculateSignals, which makes one pass over the element table in ascending slot order and
 * sets the level of each gate and output point from the levels its input entries name. A driver in
 * a lower slot is read as already updated in that pass, and one in a higher slot as it was before
 * the pass, so loops alternate or hold and chains settle at different speeds. The per-kind rules
 * are checked case by case. They are then checked against referencePass, a plain restatement with
 * linear id lookups, over random edits of every kind the program makes between passes.
 */
#include "CircuitBuilder.h"
#include "session/StandaloneEditor.h"
#include "support/EverySlot.h"
#include "support/FakeUi.h"
#include "view/Evaluation.h"

#include <gtest/gtest.h>
#include <optional>
#include <random>

using namespace korvane;

namespace {
struct Evaluation : ::testing::Test {
    test::FakeUi ui;
    StandaloneEditor s{ui};
    test::CircuitBuilder build{s};
};

constexpr int kGate = 30; // the gate under test sits above its drivers

// One row of kRuleCases: the gate's kind, inputCount and inverted flag, the value it has before
// the pass (which kinds that are left alone keep), and the value expected after the pass.
struct RuleCase {
    const char* what;
    QString type;
    int inputCount;
    bool inverted;
    bool valueBefore;
    std::vector<std::optional<bool>> drivers; // per input entry: level of its driver, or free
    bool expected;
};

// AND and OR with no connected entry read 0 whether inverted or not. Free entries are skipped, so
// a 3-input AND with one driver at 1 gives 1, and entries past inputCount are ignored. XOR ignores
// inverted. NOT and output points with an empty first entry keep their value, and input points and
// unknown kinds are never computed. A count of 25 is read as kMaxLinks entries and a count of -3
// as none, so that OR reads 0.
const std::vector<RuleCase> kRuleCases = {
    {"AND of two ones", AndType, 2, false, false, {true, true}, true},
    {"AND of one and zero", AndType, 2, false, true, {true, false}, false},
    {"AND with nothing connected", AndType, 2, false, true, {}, false},
    {"negated AND with nothing connected", AndType, 2, true, true, {}, false},
    {"negated AND of two ones", AndType, 2, true, false, {true, true}, false},
    {"negated AND of one and zero", AndType, 2, true, false, {true, false}, true},
    {"3-input AND, only the first connected", AndType, 3, false, false, {true}, true},
    {"AND skips a free entry", AndType, 3, false, false, {std::nullopt, true, true}, true},
    {"AND reads only inputCount entries", AndType, 1, false, false, {true, false}, true},
    {"OR of two zeros", OrType, 2, false, true, {false, false}, false},
    {"OR of zero and one", OrType, 2, false, false, {false, true}, true},
    {"OR with nothing connected", OrType, 2, false, true, {}, false},
    {"negated OR with nothing connected", OrType, 2, true, true, {}, false},
    {"negated OR of two zeros", OrType, 2, true, false, {false, false}, true},
    {"XOR of three ones", XorType, 3, false, false, {true, true, true}, true},
    {"XOR ignores inverted", XorType, 3, true, false, {true, true, true}, true},
    {"XOR of two ones", XorType, 2, false, true, {true, true}, false},
    {"XOR with nothing connected", XorType, 2, false, true, {}, false},
    {"NOT of one", NotType, 1, false, true, {true}, false},
    {"NOT of zero", NotType, 1, false, false, {false}, true},
    {"NOT unconnected keeps 0", NotType, 1, false, false, {}, false},
    {"NOT unconnected keeps 1", NotType, 1, false, true, {}, true},
    {"output point shows its driver", OutputType, 1, false, false, {true}, true},
    {"output point unconnected keeps 1", OutputType, 1, false, true, {}, true},
    {"input point is never computed", InputType, 0, false, true, {}, true},
    {"unknown kind keeps its value", QStringLiteral("andtype"), 2, false, true, {true}, true},
    {"damaged input count reads 20 entries", AndType, 25, false, false, {true, true}, true},
    {"negative input count reads nothing", OrType, -3, false, true, {true}, false},
};

TEST_F(Evaluation, EachKindFollowsItsRule) {
    for (const RuleCase& c : kRuleCases) {
        SCOPED_TRACE(c.what);
        // Frees every slot, so elements placed by the previous case are no longer in use.
        for (elProp& e : test::everySlot(s.document))
            e.used = false;
        elProp& gate = s.document.edit(test::placeElement(s, kGate, c.type));
        gate.inputCount = c.inputCount;
        gate.inverted = c.inverted;
        gate.value = c.valueBefore;
        for (int k = 0; k < static_cast<int>(c.drivers.size()); ++k) {
            // A free entry gets no driver and no wire.
            if (!c.drivers[k])
                continue;
            // Driver k is an input point in slot k whose switch gives the level, wired into entry
            // k of the gate.
            test::placeElement(s, k, InputType, {.active = *c.drivers[k]});
            build.wire(k, kGate, k);
        }
        CalculateSignals(s);
        EXPECT_EQ(s.elements[kGate].value, c.expected);
    }
}

TEST_F(Evaluation, AnIdNamingNoElementInUseReadsAsZero) {
    test::placeElement(s, 0, InputType, {.active = true});
    test::placeElement(s, 1, NotType);
    test::placeElement(s, 2, OrType);
    test::placeElement(s, 3, AndType);
    build.wire(0, 1, 0);
    build.wire(0, 2, 0);
    build.wire(0, 3, 0);
    s.document.edit(3).inputs[1] = QStringLiteral("nosuchelement0000000");
    s.document.edit(0).used = false; // deleted: its free slot still holds the id and the level
    // The NOT reads 0 from the freed slot and gives 1, and the OR's only entry reads 0. The AND
    // reads 0 both from the freed slot and from the id no slot holds.
    CalculateSignals(s);
    EXPECT_TRUE(s.elements[1].value);
    EXPECT_FALSE(s.elements[2].value);
    EXPECT_FALSE(s.elements[3].value);
}

TEST_F(Evaluation, GatesAndOutputPointsDriveWithTheirValue) {
    test::placeElement(s, 0, InputType, {.active = true});
    test::placeElement(s, 1, NotType);
    test::placeElement(s, 2, OutputType);
    test::placeElement(s, 3, NotType);
    build.wire(0, 1, 0);
    build.wire(1, 2, 0);
    // Nothing normally hangs on an output point, but its value is a level like any other.
    s.document.edit(3).inputs[0] = s.elements[2].id;
    // In ascending slots one pass carries the whole chain: input 1, NOT 0, output 0, and the NOT
    // in slot 3 inverts that 0 to 1.
    CalculateSignals(s);
    EXPECT_FALSE(s.elements[1].value);
    EXPECT_FALSE(s.elements[2].value);
    EXPECT_TRUE(s.elements[3].value);
}

TEST_F(Evaluation, RepeatedIdsReadTheLowestUsedSlot) {
    test::placeElement(s, 2, InputType, {.active = false});
    test::placeElement(s, 5, InputType, {.active = true});
    // Slots 2 and 5 now share one id, with switches 0 and 1.
    s.document.edit(5).id = s.elements[2].id;
    test::placeElement(s, 9, OutputType);
    build.wire(2, 9, 0);
    // The output reads slot 2's switch, 0. Once slot 2 is freed the lookup falls to slot 5 and
    // gives 1, and it returns to 0 when slot 2 is used again, so each pass looks the id up afresh.
    CalculateSignals(s);
    EXPECT_FALSE(s.elements[9].value);
    s.document.edit(2).used = false;
    CalculateSignals(s);
    EXPECT_TRUE(s.elements[9].value);
    s.document.edit(2).used = true;
    CalculateSignals(s);
    EXPECT_FALSE(s.elements[9].value);
}

TEST_F(Evaluation, ChainSettlesInOnePassWhenSlotsAscendAndOneStagePerPassWhenTheyDescend) {
    // Ascending: input 0 -> NOT 1 -> NOT 2 -> NOT 3 -> output 4.
    test::placeElement(s, 0, InputType, {.active = true});
    for (int i = 1; i <= 3; ++i) {
        test::placeElement(s, i, NotType);
        build.wire(i - 1, i, 0);
    }
    test::placeElement(s, 4, OutputType);
    build.wire(3, 4, 0);
    // Descending: input 20 -> NOT 13 -> NOT 12 -> NOT 11 -> output 10.
    test::placeElement(s, 20, InputType, {.active = true});
    test::placeElement(s, 13, NotType);
    build.wire(20, 13, 0);
    for (int i = 12; i >= 11; --i) {
        test::placeElement(s, i, NotType);
        build.wire(i + 1, i, 0);
    }
    test::placeElement(s, 10, OutputType);
    build.wire(11, 10, 0);

    CalculateSignals(s);
    EXPECT_FALSE(s.elements[4].value) << "three inversions of 1 settle at once";
    EXPECT_FALSE(s.elements[3].value);

    // Levels of the descending chain after each pass: NOT13, NOT12, NOT11, output 10.
    const std::vector<std::array<bool, 4>> passes = {
        {false, true, true, false}, // first pass: 13 follows 20; the rest read old zeros
        {false, true, false, true},
        {false, true, false, false},
        {false, true, false, false}, // settled
    };
    // Slots run 10, 11, 12, 13 within a pass, so 10, 11 and 12 each read their driver's level from
    // the previous pass. In the first pass 10 reads 11's starting 0, 11 and 12 invert starting
    // zeros to 1, and 13 inverts input 20's 1 to 0. Each later pass carries the settled value one
    // stage further down.
    for (size_t p = 0; p < passes.size(); ++p) {
        if (p > 0)
            CalculateSignals(s);
        SCOPED_TRACE(p);
        EXPECT_EQ(s.elements[13].value, passes[p][0]);
        EXPECT_EQ(s.elements[12].value, passes[p][1]);
        EXPECT_EQ(s.elements[11].value, passes[p][2]);
        EXPECT_EQ(s.elements[10].value, passes[p][3]);
    }
}

TEST_F(Evaluation, OutputFollowsADriverInALowerSlotAtOnceAndInAHigherSlotOnePassLater) {
    test::placeElement(s, 0, InputType);
    test::placeElement(s, 1, OutputType);
    test::placeElement(s, 2, OutputType);
    test::placeElement(s, 3, NotType);
    build.wire(0, 1, 0);
    build.wire(3, 2, 0);
    build.wire(0, 3, 0);
    // First pass with the input at 0: output 1 reads 0, output 2 reads the NOT's starting 0, and
    // the NOT then becomes 1.
    CalculateSignals(s);
    EXPECT_FALSE(s.elements[1].value);
    EXPECT_FALSE(s.elements[2].value) << "reads NOT's level from before the pass";
    EXPECT_TRUE(s.elements[3].value);
    s.document.edit(0).active = true;
    // With the input switched to 1, output 1 follows at once while output 2 still shows the NOT's
    // 1 from the last pass; only the next pass brings the NOT's new 0.
    CalculateSignals(s);
    EXPECT_TRUE(s.elements[1].value);
    EXPECT_TRUE(s.elements[2].value);
    EXPECT_FALSE(s.elements[3].value);
    CalculateSignals(s);
    EXPECT_FALSE(s.elements[2].value);
}

TEST_F(Evaluation, NotGateWiredToItselfAlternates) {
    test::placeElement(s, 7, NotType);
    build.wire(7, 7, 0);
    std::vector<bool> seen;
    for (int tick = 0; tick < 4; ++tick) {
        // Slot 7 reads its own level from the previous pass and inverts it, so from a starting 0
        // it gives 1, 0, 1, 0.
        CalculateSignals(s);
        seen.push_back(s.elements[7].value);
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false}));
}

TEST_F(Evaluation, CrossCoupledNegatedGatesHoldTheirState) {
    test::placeElement(s, 0, InputType); // set, low
    test::placeElement(s, 1, InputType); // reset, low
    test::placeElement(s, 2, OrType, {.inverted = true});
    test::placeElement(s, 3, OrType, {.inverted = true});
    build.wire(0, 2, 0);
    build.wire(3, 2, 1);
    build.wire(1, 3, 0);
    build.wire(2, 3, 1);
    // A latch of two negated ORs, preset with slot 2 at 1. Each pass slot 2 gives NOR(0, old 0) =
    // 1 and then slot 3 gives NOR(0, new 1) = 0, so the state holds.
    s.document.edit(2).value = true;
    for (int tick = 0; tick < 3; ++tick) {
        CalculateSignals(s);
        EXPECT_TRUE(s.elements[2].value);
        EXPECT_FALSE(s.elements[3].value);
    }
}

TEST_F(Evaluation, GetValueByIdReadsActiveOfInputPointsAndValueOfOthers) {
    test::placeElement(s, 0, InputType, {.active = true});
    s.document.edit(0).value = false;
    s.document.edit(test::placeElement(s, 1, AndType)).value = true;
    s.document.edit(1).active = false;
    s.document.edit(test::placeElement(s, 2, OutputType)).value = false;
    s.document.edit(2).active = true;
    // An input point reads its switch whatever its value, and other kinds read their value
    // whatever their switch. An empty id, an id no slot holds and a freed slot all read 0.
    EXPECT_TRUE(GetValueById(s, s.elements[0].id));
    EXPECT_TRUE(GetValueById(s, s.elements[1].id));
    EXPECT_FALSE(GetValueById(s, s.elements[2].id));
    EXPECT_FALSE(GetValueById(s, QString()));
    EXPECT_FALSE(GetValueById(s, QStringLiteral("nosuchelement0000000")));
    s.document.edit(1).used = false;
    EXPECT_FALSE(GetValueById(s, s.elements[1].id));
}

// The rules written as plainly as possible, each level found by a linear first-match lookup.
void referencePass(Editor& s) {
    for (elProp& e : test::everySlot(s.document)) {
        if (!e.used)
            continue;
        // Counts are clamped to 0..kMaxLinks, so 25 reads kMaxLinks entries and -3 reads none.
        const int n = std::min(std::max(e.inputCount, 0), kMaxLinks);
        if (e.type == OutputType || e.type == NotType) {
            // With an empty first entry the value is left as it was.
            if (!e.inputs[0].isEmpty()) {
                const bool level = GetValueById(s, e.inputs[0]);
                e.value = e.type == NotType ? !level : level;
            }
        } else if (e.type == AndType || e.type == OrType) {
            const bool isAnd = e.type == AndType;
            int acc = isAnd ? 1 : 0;
            bool connected = false;
            for (int k = 0; k < n; ++k) {
                if (e.inputs[k].isEmpty())
                    continue;
                connected = true;
                const int level = GetValueById(s, e.inputs[k]) ? 1 : 0;
                acc = isAnd ? (acc & level) : (acc | level);
            }
            // Inversion applies before the connected check, so a gate with no connected entry
            // gives 0 whether inverted or not.
            if (e.inverted)
                acc = acc ? 0 : 1;
            e.value = connected && acc;
        } else if (e.type == XorType) {
            // XOR folds every non-empty entry and never reads inverted.
            int acc = 0;
            for (int k = 0; k < n; ++k)
                if (!e.inputs[k].isEmpty())
                    acc ^= GetValueById(s, e.inputs[k]) ? 1 : 0;
            e.value = acc;
        }
    }
}

// Every kind of write the program makes to the table, including ones that change a string in
// place, duplicate ids, and free or reuse slots. Applied identically to two tables.
class TableEditor {
public:
    explicit TableEditor(unsigned seed) : rng_(seed) {}

    // Takes the round's generator by value, so calls on the two tables with the same generator
    // draw the same slots, entry and edit.
    void edit(Editor& s, std::mt19937 rng) {
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        const int a = pick(kSlots);
        const int b = pick(kSlots);
        const int k = pick(4);
        elProp& e = s.document.edit(a);
        static const QString kinds[] = {
            InputType, OutputType, AndType, OrType, NotType, XorType, QStringLiteral("Other")};
        switch (pick(12)) {
        case 0:
            e.active = !e.active;
            break;
        case 1:
            e.used = !e.used;
            break;
        case 2:
            // Copies the driver's id as a QString, which shares its storage until either string is
            // changed.
            e.inputs[k] = s.elements[b].id; // shares the driver's id
            break;
        case 3:
            // Builds a separate string with the same characters: equal in text, but not sharing
            // storage.
            e.inputs[k] = QString(s.elements[b].id.constData(), s.elements[b].id.size());
            break;
        case 4:
            if (!e.inputs[k].isEmpty())
                e.inputs[k][0] = QLatin1Char('z'); // changed in place
            break;
        case 5:
            e.inputs[k].clear();
            break;
        case 6:
            // Can also pick a kind no rule knows, which the pass leaves as it is.
            e.type = kinds[pick(7)];
            break;
        case 7:
            e.id = s.elements[b].id; // a repeated id
            break;
        case 8:
            if (!e.id.isEmpty())
                e.id[e.id.size() - 1] = QLatin1Char('q');
            break;
        case 9:
            // Moves whole slots, so ids, inputs and levels change places at once.
            std::swap(s.document.edit(a), s.document.edit(b));
            break;
        case 10:
            e.inverted = !e.inverted;
            break;
        case 11:
            // A count from -1 to 4, which reaches the negative case and every entry seedTable
            // fills.
            e.inputCount = pick(6) - 1;
            break;
        }
    }

    // One seed per round, so both tables receive the same edits.
    std::mt19937 roundRng() { return std::mt19937(rng_()); }

    // The slots the edits touch and the test compares; seedTable fills exactly these.
    static constexpr int kSlots = 24;

private:
    std::mt19937 rng_;
};

// Fills slots 0..23 with random known kinds, four input entries each, and random switches and
// inversion. It then wires each entry, with odds of two in three, from a random slot, which may be
// the element itself.
void seedTable(Editor& s, unsigned seed) {
    std::mt19937 rng(seed);
    test::CircuitBuilder build(s);
    const QString kinds[] = {InputType, OutputType, AndType, OrType, NotType, XorType};
    for (int i = 0; i < TableEditor::kSlots; ++i) {
        // The same ids in both tables, so that edits copying and altering ids match.
        const QString id = QStringLiteral("id%1").arg(i, 18, 10, QLatin1Char('0'));
        elProp& e = s.document.edit(
            test::placeElement(s, i, kinds[rng() % 6], {.id = id, .inputCount = 4}));
        e.active = rng() % 2;
        e.inverted = rng() % 2;
    }
    for (int i = 0; i < TableEditor::kSlots; ++i)
        for (int k = 0; k < 4; ++k)
            if (rng() % 3)
                build.wire(static_cast<int>(rng() % TableEditor::kSlots), i, k);
}

TEST_F(Evaluation, GivesExactlyTheResultsOfLinearLookupsWhateverIsEditedBetweenPasses) {
    test::FakeUi otherUi;
    StandaloneEditor reference(otherUi);
    // One cache serves every seed and round, so it must notice each kind of edit made between
    // passes.
    NetlistCache netlist;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        // Clears every slot of both tables, not only the 24 that are used, before each seed.
        for (int i = 0; i < kMaxElements; ++i) {
            s.document.edit(i) = elProp{};
            reference.document.edit(i) = elProp{};
        }
        seedTable(s, seed);
        seedTable(reference, seed);
        TableEditor editor(seed);
        for (int round = 0; round < 150; ++round) {
            // Both edits get a copy of the same generator, so they make the same change.
            const std::mt19937 rng = editor.roundRng();
            editor.edit(s, rng);
            editor.edit(reference, rng);
            CalculateSignals(s, netlist); // the editor's tick keeps its netlist
            referencePass(reference);
            for (int i = 0; i < TableEditor::kSlots; ++i)
                ASSERT_EQ(s.elements[i].value, reference.elements[i].value)
                    << "seed " << seed << " round " << round << " slot " << i;
        }
    }
}

} // namespace
