// The compiled netlist against a plain evaluator that scans the table for every id, on random
// documents: pass by pass (the editor's evaluation) and row by row (truth tables, 64 rows per
// sweep where the circuit allows it).
#include "model/Kinds.h"
#include "session/StandaloneEditor.h"
#include "sim/RowEvaluator.h"
#include "support/EverySlot.h"
#include "support/FakeUi.h"
#include "view/Evaluation.h"

#include <gtest/gtest.h>
#include <random>

namespace korvane {
namespace {

// --- the reference: the pass exactly as described, every id looked up by a linear scan ---

bool referenceLevel(const Editor& s, const QString& id) {
    for (const elProp& e : s.elements)
        if (e.used && e.id == id)
            return e.type == InputType ? e.active : e.value;
    return false;
}

// Returns whether a level changed.
bool referencePass(Editor& s) {
    bool changed = false;
    for (elProp& e : test::everySlot(s.document)) {
        if (!e.used)
            continue;
        const bool before = e.value;
        if (e.type == OutputType || e.type == NotType) {
            if (!e.inputs[0].isEmpty())
                e.value = referenceLevel(s, e.inputs[0]) != (e.type == NotType);
        } else if (e.type == AndType || e.type == OrType || e.type == XorType) {
            const bool isAnd = e.type == AndType;
            bool acc = isAnd;
            bool connected = false;
            for (int k = 0; k < e.inputCount && k < kMaxLinks; ++k) {
                if (e.inputs[k].isEmpty())
                    continue;
                connected = true;
                const bool level = referenceLevel(s, e.inputs[k]);
                acc = e.type == XorType ? acc != level : isAnd ? acc && level : acc || level;
            }
            if (e.inverted && e.type != XorType)
                acc = !acc;
            e.value = connected && acc;
        }
        changed |= e.value != before;
    }
    return changed;
}

// Settles as a truth table row does; false when `maxPasses` passes all changed a level.
bool referenceSettle(Editor& s, int maxPasses) {
    for (int pass = 0; pass < maxPasses; ++pass)
        if (!referencePass(s))
            return true;
    return false;
}

// --- random documents ---

struct Shape {
    bool acyclic; // drivers only from earlier in a random order, not the slot order
    bool damaged; // dangling and repeated ids, unknown kinds, odd input counts
};

// Fills up to 60 of the first 70 order, in random order, and wires them randomly.
void randomDocument(Editor& s, std::mt19937& rng, Shape shape) {
    for (elProp& e : test::everySlot(s.document))
        e = elProp{};
    const QString kinds[] = {InputType, OutputType, AndType, OrType, NotType, XorType};
    std::vector<int> order;
    for (int i = 0; i < 70; ++i)
        order.push_back(i);
    std::shuffle(order.begin(), order.end(), rng);
    order.resize(std::size_t(10 + rng() % 50)); // random order is the signal order
    for (const int slot : order) {
        elProp& e = s.document.edit(slot);
        e.used = true;
        e.type = kinds[rng() % 6];
        e.id = QStringLiteral("id%1").arg(slot);
        e.inputCount = e.type == InputType ? 0 : int(1 + rng() % 5);
        e.inverted = rng() % 2;
        e.active = rng() % 2;
        e.value = rng() % 2;
        if (shape.damaged) {
            const unsigned r = rng() % 20;
            if (r == 0)
                e.type = QStringLiteral("andtype");
            else if (r == 1)
                e.inputCount = int(rng() % 30) - 3;
        }
    }
    // A freed slot keeps its id: naming it is a dangling id.
    for (int i = 70; i < 75; ++i)
        s.document.edit(i).id = QStringLiteral("id%1").arg(i);
    if (shape.damaged && order.size() > 3 && rng() % 2)
        s.document.edit(order[1]).id = s.elements[order[2]].id; // two elements share an id

    for (std::size_t n = 0; n < order.size(); ++n) {
        elProp& e = s.document.edit(order[n]);
        for (int k = 0; k < 8; ++k) {
            const unsigned r = rng() % 10;
            if (r < 2)
                continue; // left free
            if (shape.damaged && r == 2) {
                e.inputs[k] = rng() % 2 ? QStringLiteral("id%1").arg(70 + rng() % 5)
                                        : QStringLiteral("nosuch");
                continue;
            }
            const std::size_t limit = shape.acyclic ? n : order.size();
            if (limit == 0)
                continue;
            e.inputs[k] = s.elements[order[rng() % limit]].id;
        }
    }
}

void copyTable(const Editor& from, Editor& to) {
    for (int i = 0; i < kMaxElements; ++i)
        to.document.edit(i) = from.elements[i];
}

std::vector<int> slotsOfKind(const Editor& s, const QString& type) {
    std::vector<int> out;
    for (int i = 0; i < kMaxElements; ++i)
        if (s.elements[i].used && s.elements[i].type == type)
            out.push_back(i);
    return out;
}

struct CompiledNetlist : ::testing::Test {
    NetlistCache cache;
    test::FakeUi ui;
    StandaloneEditor s{ui};
    StandaloneEditor reference{ui};
};

TEST_F(CompiledNetlist, EveryPassGivesTheLevelsOfTheTableScan) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        std::mt19937 rng(seed);
        randomDocument(s, rng, {seed % 3 == 0, seed % 2 == 0});
        copyTable(s, reference);
        const std::vector<int> inputs = slotsOfKind(s, InputType);
        bool quietNext = false;
        for (int pass = 0; pass < 40; ++pass) {
            if (pass % 7 == 6 && !inputs.empty()) { // the user flips a switch
                const int slot = inputs[rng() % inputs.size()];
                s.document.edit(slot).active = !s.elements[slot].active;
                reference.document.edit(slot).active = s.elements[slot].active;
                quietNext = false;
            }
            const PassResult result = EvaluationPass(s, cache);
            const bool changed = referencePass(reference);
            for (int i = 0; i < kMaxElements; ++i)
                ASSERT_EQ(s.elements[i].value, reference.elements[i].value)
                    << "seed " << seed << " pass " << pass << " slot " << i;
            ASSERT_EQ(result.changed, changed) << "seed " << seed << " pass " << pass;
            if (quietNext) {
                ASSERT_FALSE(changed) << "seed " << seed << " pass " << pass << " changed after a "
                                      << "pass that reported the circuit settled";
            }
            quietNext = result.settled;
        }
    }
}

TEST_F(CompiledNetlist, RowsGiveTheLevelsOfSettlingRowAfterRow) {
    constexpr int kMaxPasses = 60;
    int bitParallel = 0;
    int rowByRow = 0;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        std::mt19937 rng(seed * 7919);
        randomDocument(s, rng, {seed % 2 == 0, seed % 3 == 0});
        copyTable(s, reference);
        const std::vector<int> inputs = slotsOfKind(s, InputType);
        // Every used slot is read back, so that every level is compared, not only the
        // output points'.
        std::vector<int> outputs;
        for (int i = 0; i < kMaxElements; ++i)
            if (s.elements[i].used)
                outputs.push_back(i);
        RowEvaluator evaluator(s, inputs, outputs, kMaxPasses);
        (evaluator.bitParallel() ? bitParallel : rowByRow) += 1;
        if (seed % 2 == 0 && seed % 3 != 0) { // wired in a random order, no damage
            EXPECT_TRUE(evaluator.bitParallel()) << "seed " << seed;
        }

        for (const int rows : {64, 1, 37}) {
            RowEvaluator::Batch batch;
            batch.rows = rows;
            for (std::size_t k = 0; k < inputs.size(); ++k)
                batch.inputs.push_back(std::uint64_t(rng()) << 32 | rng());
            evaluator.evaluate(batch);
            for (int row = 0; row < rows; ++row) {
                const std::uint64_t bit = std::uint64_t(1) << row;
                for (std::size_t k = 0; k < inputs.size(); ++k)
                    reference.document.edit(inputs[k]).active = (batch.inputs[k] & bit) != 0;
                const bool settled = referenceSettle(reference, kMaxPasses);
                ASSERT_EQ((batch.unsettled & bit) == 0, settled)
                    << "seed " << seed << " row " << row;
                for (std::size_t k = 0; k < outputs.size(); ++k) {
                    const elProp& e = reference.document.edit(outputs[k]);
                    ASSERT_EQ((batch.outputs[k] & bit) != 0,
                              e.type == InputType ? e.active : e.value)
                        << "seed " << seed << " row " << row << " slot " << outputs[k];
                }
            }
        }
    }
    // Both ways were taken.
    EXPECT_GT(bitParallel, 10);
    EXPECT_GT(rowByRow, 10);
}

} // namespace
} // namespace korvane
