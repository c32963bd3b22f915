// korvane-cli equiv: circuits written differently, counterexamples known by hand, and the
// random rows of circuits too wide for every combination.
#include "Commands.h"
#include "files/BinarySchemeWriter.h"
#include "files/SchemeTestSupport.h"
#include "session/StandaloneEditor.h"
#include "support/FakeUi.h"

#include <QTemporaryDir>
#include <sstream>

namespace korvane::cli {
namespace {

using test::placeElement;
using test::testData;
using test::wire;

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

Outcome run(const QStringList& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = runCli(args, out, err);
    return {code, out.str(), err.str()};
}

Outcome equiv(const char* a, const char* b) {
    return run({QStringLiteral("equiv"), testData((std::string("equiv/") + a).c_str()),
                testData((std::string("equiv/") + b).c_str())});
}

TEST(Equiv, CircuitsWrittenDifferentlyAreEquivalent) {
    const std::pair<const char*, const char*> pairs[] = {
        {"nand.kvs", "or_of_nots.kvs"}, // De Morgan, the inputs stored in the other order
        {"xor.kvs", "xor_built.kvs"},   // XOR from AND, OR and NOT
        {"xor_built.kvs", "xor.kvs"},
    };
    for (const auto& [a, b] : pairs) {
        const Outcome o = equiv(a, b);
        EXPECT_EQ(o.code, 0) << a << " " << b << ": " << o.err;
        EXPECT_EQ(o.out, "equivalent\n") << a << " " << b;
    }
}

TEST(Equiv, SmallestCounterexampleHasFewestOnesThenTheLowestValue) {
    struct Case {
        const char* a;
        const char* b;
        const char* row;
    };
    const Case cases[] = {
        // Only where both inputs are 1.
        {"or.kvs", "xor.kvs", "A=1, B=1: "},
        // 011 and 101 differ; 011 is the lower of two rows with two ones.
        {"majority.kvs", "a_and_b.kvs", "A=0, B=1, C=1: "},
        // 100 has one input at 1; 011 is lower but has two.
        {"a_or_bc.kvs", "and3.kvs", "A=1, B=0, C=0: "},
    };
    for (const Case& c : cases) {
        const Outcome o = equiv(c.a, c.b);
        EXPECT_EQ(o.code, 4) << c.a << " " << c.b;
        EXPECT_EQ(o.out.rfind(std::string("counterexample: ") + c.row, 0), 0u) << o.out;
    }
    const Outcome o = equiv("a_or_bc.kvs", "and3.kvs");
    EXPECT_EQ(o.out,
              "counterexample: A=1, B=0, C=0: " + testData("equiv/a_or_bc.kvs").toStdString() +
                  " gives Y=1; " + testData("equiv/and3.kvs").toStdString() + " gives Y=0\n");
}

TEST(Equiv, DifferentPointNamesAreNotEquivalent) {
    const Outcome o = equiv("xor.kvs", "majority.kvs");
    EXPECT_EQ(o.code, 4);
    EXPECT_NE(o.out.find("majority.kvs has input point(s) \"C\" that"), std::string::npos) << o.out;
    EXPECT_EQ(o.out.find("equivalent\n"), std::string::npos);
}

TEST(Equiv, RowThatDoesNotSettleDiffers) {
    const Outcome o =
        run({QStringLiteral("equiv"), testData("not_ring.kvs"), testData("not_ring.kvs")});
    EXPECT_EQ(o.code, 4);
    EXPECT_NE(o.out.find("counterexample: EN=1: "), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("does not settle"), std::string::npos) << o.out;
}

// 25 input points X0 .. X24 and an output point Y: the parity of all, from two XOR gates that
// take the inputs from `split` on first; with `andAt` >= 0 that input goes through an AND
// with X0 instead.
QString writeParity(const QTemporaryDir& dir, const char* name, int split, int andAt = -1) {
    test::FakeUi ui;
    StandaloneEditor s(ui);
    std::vector<int> inputs;
    for (int k = 0; k < 25; ++k)
        inputs.push_back(placeElement(s, k, InputType, {.name = QStringLiteral("X%1").arg(k)}));
    const int first = placeElement(s, 25, XorType, {.inputCount = 20});
    const int second = placeElement(s, 26, XorType, {.inputCount = 6});
    const int y = placeElement(s, 27, OutputType, {.name = QStringLiteral("Y")});
    const int andGate = placeElement(s, 28, AndType, {});
    wire(s, inputs[0], andGate);
    for (int n = 0; n < 25; ++n) {
        const int k = (split + n) % 25;
        const int driver = k == andAt ? andGate : inputs[std::size_t(k)];
        if (k == andAt)
            wire(s, inputs[std::size_t(k)], andGate);
        wire(s, driver, n < 20 ? first : second);
    }
    wire(s, first, second);
    wire(s, second, y);
    const QString path = dir.filePath(QString::fromUtf8(name));
    test::writeBytes(path, writeBinaryScheme(s.elements));
    return path;
}

TEST(Equiv, WideCircuitsAreComparedOnRandomRowsOfAGivenSeed) {
    QTemporaryDir dir;
    const QString a = writeParity(dir, "a.kvb", 0);
    const QString b = writeParity(dir, "b.kvb", 7);
    const QString c = writeParity(dir, "c.kvb", 3, 12);
    const QStringList seed{QStringLiteral("--seed"), QStringLiteral("7")};

    const Outcome same = run(QStringList{QStringLiteral("equiv"), a, b} + seed);
    EXPECT_EQ(same.code, 0) << same.err;
    EXPECT_EQ(same.out, "equivalent\n");
    EXPECT_NE(same.err.find("25 inputs: comparing every row with at most two inputs at 1, then "
                            "random ones from seed 7"),
              std::string::npos)
        << same.err;

    const Outcome differ = run(QStringList{QStringLiteral("equiv"), a, c} + seed);
    EXPECT_EQ(differ.code, 4);
    // The rows with at most two inputs at 1 come first: X12 alone differs.
    QStringList row;
    for (int k = 0; k < 25; ++k)
        row.append(QStringLiteral("X%1=%2").arg(k).arg(k == 12 ? 1 : 0));
    EXPECT_EQ(differ.out.rfind("counterexample: " + row.join(", ").toStdString() + ": ", 0), 0u)
        << differ.out;
    EXPECT_EQ(run(QStringList{QStringLiteral("equiv"), a, c} + seed).out, differ.out);

    // Without a seed, a fresh one is drawn and printed.
    const Outcome fresh = run({QStringLiteral("equiv"), a, b});
    EXPECT_EQ(fresh.code, 0);
    EXPECT_NE(fresh.err.find("--seed "), std::string::npos) << fresh.err;

    // grade takes the same rows.
    const Outcome graded = run(QStringList{QStringLiteral("grade"), a, b, c} + seed);
    EXPECT_EQ(graded.code, 0) << graded.err;
    EXPECT_NE(graded.out.find("1048576 rows: every row with at most two inputs at 1, then random "
                              "ones from seed 7 (--seed 7 draws them again)"),
              std::string::npos)
        << graded.out;
    EXPECT_NE(graded.out.find(b.toStdString() + ": 100.0\n"), std::string::npos) << graded.out;
    EXPECT_NE(graded.out.find(c.toStdString() + ": "), std::string::npos);
    EXPECT_EQ(graded.out.find(c.toStdString() + ": 100.0\n"), std::string::npos) << graded.out;
}

} // namespace
} // namespace korvane::cli
