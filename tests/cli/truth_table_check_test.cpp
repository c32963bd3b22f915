/*
 * Tests the truth-table helpers. rowLevels turns a row number into input levels, and evaluateRow,
 * rowFields and csvLine build one CSV row. matchExpectedTable maps CSV text onto the document's
 * input and output points, and gradeExpectedTable runs each parsed row and prints mismatches and a
 * summary. Circuits are built with placeElement and wire in a StandaloneEditor on a FakeUi, and
 * pointsOf takes their points once wiring is done. Rows run in order on one editor, so a latch
 * carries state from row to row. matchExpectedTable must succeed before grading, and its error
 * text comes back through an optional QString pointer.
 */
#include "Csv.h"
#include "TruthTable.h"
#include "TruthTableCheck.h"
#include "files/SchemeTestSupport.h"
#include "session/StandaloneEditor.h"
#include "support/FakeUi.h"

#include <sstream>

namespace korvane::cli {
namespace {

using test::FakeUi;
using test::placeElement;
using test::wire;

// Levels read from the highest bit down: row 6 with three inputs is binary 110, giving true, true,
// false. Zero inputs give an empty vector, and 16 inputs take all of 0xFFFF.
TEST(RowLevels, FirstInputIsTheMostSignificantBit) {
    EXPECT_EQ(rowLevels(0, 3), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(rowLevels(1, 3), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(rowLevels(6, 3), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(rowLevels(0xFFFF, 16), std::vector<bool>(16, true));
    EXPECT_TRUE(rowLevels(0, 0).empty());
}

// An SR latch of two negated OR gates: S and R in slots 0 and 1, the output point Q follows
// the gate that R resets.
class Latch : public ::testing::Test {
protected:
    FakeUi ui;
    // s is built on ui, so ui must be declared above it, since members are constructed in
    // declaration order.
    StandaloneEditor s{ui};
    // Filled at the end of SetUp, after all wiring, so it describes the finished latch.
    Points points;
    void SetUp() override {
        const int set = placeElement(s, 0, InputType, {.name = "S"});
        const int reset = placeElement(s, 1, InputType, {.name = "R"});
        const int q = placeElement(s, 2, OrType, {.name = "nor1"});
        const int qn = placeElement(s, 3, OrType, {.name = "nor2"});
        const int out = placeElement(s, 4, OutputType, {.name = "Q"});
        // Inverting both OR gates makes them NOR gates; the chained assignment sets both flags.
        s.document.edit(q).inverted = s.document.edit(qn).inverted = true;
        // R and nor2 feed nor1, and S and nor1 feed nor2, giving the cross-coupled pair; nor1 also
        // drives Q.
        wire(s, reset, q);
        wire(s, qn, q);
        wire(s, set, qn);
        wire(s, q, qn);
        wire(s, q, out);
        points = pointsOf(s);
    }
};

// Set, hold, reset, hold: Q is 1 after 1,0 and stays 1 under 0,0, then becomes 0 after 0,1 and
// stays 0. This only passes if each row keeps the latch state the previous row left.
TEST_F(Latch, EachRowStartsFromTheStateThePreviousRowLeft) {
    // Holding (0,0) keeps whatever the row before set or reset.
    const auto expected =
        matchExpectedTable(s, points, "S,R,Q\n1,0,1\n0,0,1\n0,1,0\n0,0,0\n", nullptr);
    ASSERT_TRUE(expected);
    std::ostringstream out;
    // One line is printed per mismatching row and then the summary, so with every row matching
    // only the summary remains.
    const CheckResult result = gradeExpectedTable(s, points, *expected, out);
    EXPECT_EQ(result.rows, 4);
    EXPECT_EQ(result.matching, 4) << out.str();
    EXPECT_EQ(out.str(), "4 of 4 rows match\n");
}

TEST_F(Latch, TableRowsMatchTheCheckOfTheSameRows) {
    // The table command's walk, row by row, is what check sees for a full table.
    FakeUi otherUi;
    // The copy gets every element slot of s, so evaluating rows here leaves s untouched for the
    // check below.
    StandaloneEditor fresh(otherUi);
    for (int i = 0; i < kMaxElements; ++i)
        fresh.document.edit(i) = s.elements[i];
    QByteArray table = "S,R,Q\n";
    // Rows run in counting order 00, 01, 10, 11 on the same copy, each starting from the state the
    // row before left.
    for (std::uint32_t row = 0; row < 4; ++row) {
        const auto levels = rowLevels(row, 2);
        const auto outputs = evaluateRow(fresh, points, levels);
        ASSERT_TRUE(outputs);
        // The field list is the input levels followed by the outputs, matching the header S,R,Q.
        table += csvLine(rowFields(levels, *outputs)).toUtf8() + "\n";
    }
    EXPECT_EQ(table, "S,R,Q\n0,0,1\n0,1,0\n1,0,1\n1,1,0\n");
    // Feeding the generated text back through matchExpectedTable and gradeExpectedTable on the
    // original editor must agree on all four rows.
    const auto expected = matchExpectedTable(s, points, table, nullptr);
    ASSERT_TRUE(expected);
    std::ostringstream out;
    EXPECT_EQ(gradeExpectedTable(s, points, *expected, out).matching, 4) << out.str();
}

TEST(MatchExpectedTable, RepeatedNamesMatchInputsBeforeOutputsInSlotOrder) {
    FakeUi ui;
    StandaloneEditor s(ui);
    const int x1 = placeElement(s, 0, InputType, {.name = "X"});
    const int x2 = placeElement(s, 1, InputType, {.name = "X"});
    const int gate = placeElement(s, 2, AndType, {.name = "and"});
    const int y = placeElement(s, 3, OutputType, {.name = "X"});
    wire(s, x1, gate);
    wire(s, x2, gate);
    wire(s, gate, y);
    const Points points = pointsOf(s);

    // The first two X columns go to the inputs in slots 0 and 1, and the third to the output in
    // slot 3. Row 1,0 therefore sets the inputs to 1 and 0 and expects the AND output 0.
    const auto expected = matchExpectedTable(s, points, "X,X,X\n1,0,0\n1,1,1\n", nullptr);
    ASSERT_TRUE(expected);
    ASSERT_EQ(expected->rows(), 2u);
    EXPECT_EQ(expected->rowInputs(0), (std::vector<bool>{true, false}));
    EXPECT_EQ(expected->rowOutputs(0), std::vector<bool>{false});
    std::ostringstream out;
    EXPECT_EQ(gradeExpectedTable(s, points, *expected, out).matching, 2) << out.str();

    QString error;
    // A fourth X column has no point left to claim, so it is an error rather than an ignored
    // column.
    EXPECT_FALSE(matchExpectedTable(s, points, "X,X,X,X\n", &error));
    EXPECT_TRUE(error.contains("more columns named \"X\"")) << error.toStdString();
}

TEST(MatchExpectedTable, ReportsWhatDoesNotFit) {
    FakeUi ui;
    StandaloneEditor s(ui);
    placeElement(s, 0, InputType, {.name = "A"});
    placeElement(s, 1, InputType, {.name = "B"});
    placeElement(s, 2, OutputType, {.name = "Y"});
    const Points points = pointsOf(s);
    const std::pair<const char*, const char*> cases[] = {
        {"", "no header"},
        {"A,B,Z\n", "column \"Z\" names no input or output point"},
        {"B,Y\n", "no column for the input point \"A\""},
        {"A,B,Y\n1,0\n", "line 2: 2 fields where the header has 3"},
        {"A,B,Y\n\n1,0,2\n", "line 3: \"2\" is not 0 or 1"},
        {"A,B,Y\n1,0,\"\xC2\xA0 2\"\n", "line 2: \"\u00A0 2\" is not 0 or 1"},
        // A malformed quote anywhere counts before what the header or a row got wrong.
        {"A,B,Z\n1,0,1\n\"x\n", "line 3: a quoted field is not closed"},
        {"A,B,Y\n1,0\n1,\"0\"1,1\n", "line 3: text after a closing quote"},
    };
    for (const auto& [text, message] : cases) {
        QString error;
        EXPECT_FALSE(matchExpectedTable(s, points, text, &error)) << text;
        EXPECT_TRUE(error.contains(QString::fromUtf8(message))) << error.toStdString();
    }
    // Blanks around a level are accepted; outputs without a column are not graded.
    const auto expected =
        matchExpectedTable(s, points, "B,A\n 1 ,0\n\"\xC2\xA0\t0\",\"1\u2003\"\n", nullptr);
    ASSERT_TRUE(expected);
    EXPECT_TRUE(expected->outputs.empty());
    EXPECT_EQ(expected->rowInputs(0), (std::vector<bool>{false, true}));
    EXPECT_EQ(expected->rowInputs(1), (std::vector<bool>{true, false}));
    EXPECT_EQ(expected->lines, (std::vector<int>{2, 3}));
}

TEST(GradeExpectedTable, RowsBeyondTheFirst64AreGradedInTheirColumns) {
    FakeUi ui;
    StandaloneEditor s(ui);
    const int a = placeElement(s, 0, InputType, {.name = "A"});
    const int b = placeElement(s, 1, InputType, {.name = "B"});
    const int gate = placeElement(s, 2, AndType, {.name = "and"});
    const int y = placeElement(s, 3, OutputType, {.name = "Y"});
    const int z = placeElement(s, 4, OutputType, {.name = "Z"});
    wire(s, a, gate);
    wire(s, b, gate);
    wire(s, gate, y);
    wire(s, b, z);
    const Points points = pointsOf(s);
    // Columns in another order than the points; a wrong Y in row 130 and a wrong Z in row 64.
    QByteArray text = "Z,Y,B,A\n";
    // For row 64, A is (448/3)%2 = 149%2 = 1 and B is (64/5)%2 = 12%2 = 0, so the true Z is 0 and
    // the table says 1. Row 130 gives A=1, B=0, and Y is wrongly expected as 1.
    for (int row = 0; row < 150; ++row) {
        const int levelA = (row * 7 / 3) % 2;
        const int levelB = (row / 5) % 2;
        const int levelY = (levelA & levelB) ^ int(row == 130);
        const int levelZ = levelB ^ int(row == 64);
        text += QByteArray::number(levelZ) + ',' + QByteArray::number(levelY) + ',' +
                QByteArray::number(levelB) + ',' + QByteArray::number(levelA) + '\n';
    }
    const auto expected = matchExpectedTable(s, points, text, nullptr);
    ASSERT_TRUE(expected);
    std::ostringstream out;
    const CheckResult result = gradeExpectedTable(s, points, *expected, out);
    EXPECT_EQ(result.matching, 148);
    // Row r sits on line r+2 behind the header. Inputs are listed in point order A, B, while
    // outputs are listed in column order Z, Y.
    EXPECT_EQ(out.str(), "line 66: A=1, B=0: expected Z=1, Y=0; actual Z=0, Y=0\n"
                         "line 132: A=1, B=0: expected Z=0, Y=1; actual Z=0, Y=0\n"
                         "148 of 150 rows match\n");
}

} // namespace
} // namespace korvane::cli
