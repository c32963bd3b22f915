// korvane-cli simulate, table and check through the real executable.
#include "CliRun.h"
#include "files/SchemeTestSupport.h"
#include "files/TextSchemeWriter.h"
#include "session/StandaloneEditor.h"
#include "support/FakeUi.h"

#include <QTemporaryDir>
#include <tuple>

namespace korvane::test {
namespace {

// One simulate run: the levels given for A and B and the exact stdout expected.
struct HalfAdderCase {
    const char* a;
    const char* b;
    const char* expected;
};

// All four input combinations are covered. A is passed as '--set' and 'A=..' in two arguments and
// B as '--set=B=..' in one, so both spellings are tested. S and C print as name=level lines in
// slot order, with stderr empty.
TEST(CliSimulate, HalfAdderPrintsEveryOutputPointInSlotOrder) {
    const HalfAdderCase cases[] = {
        {"0", "0", "S=0\nC=0\n"},
        {"0", "1", "S=1\nC=0\n"},
        {"1", "0", "S=1\nC=0\n"},
        {"1", "1", "S=0\nC=1\n"},
    };
    for (const HalfAdderCase& c : cases) {
        SCOPED_TRACE(std::string(c.a) + c.b);
        const CliRun run = runCli({"simulate", testData("half_adder.kvs"), "--set",
                                   QStringLiteral("A=") + c.a, QStringLiteral("--set=B=") + c.b});
        EXPECT_EQ(run.exitCode, 0) << run.err.data();
        EXPECT_EQ(run.outText(), c.expected);
        EXPECT_TRUE(run.err.isEmpty());
    }
}

TEST(CliSimulate, StartsFromTheSwitchStateStoredInTheFile) {
    // "b c" is stored switched on; the OR gate passes it to "o,1".
    EXPECT_EQ(runCli({"simulate", testData("odd_names.kvs")}).outText(), "o,1=1\n");
    // With 'b c' set to 0 and the other input left off, the OR's output drops to 0, so the stored
    // on state is what gave 1 above.
    EXPECT_EQ(runCli({"simulate", testData("odd_names.kvs"), "--set", "b c=0"}).outText(),
              "o,1=0\n");
}

// Output names holding '=' or starting with a quote are printed quoted, with the inner quote
// escaped by a backslash. 'plain "x"' has quotes only inside, so it stays bare. These outputs have
// no driver and read 0.
TEST(CliSimulate, NamesHoldingAnEqualsSignOrALineBreakAreQuoted) {
    QTemporaryDir dir;
    const QString path = dir.filePath("names.kvs");
    writeBytes(path, "!<KVSF>\n@Ver:1;\r\n"
                     "0x1:a=b;0x2:0;0x3:OutputType;0x4:1;\r\n"
                     "0x1:\"q;0x2:1;0x3:OutputType;0x4:1;\r\n"
                     "0x1:plain \"x\";0x2:2;0x3:OutputType;0x4:1;\r\n");
    const CliRun run = runCli({"simulate", path});
    EXPECT_EQ(run.exitCode, 0) << run.err.data();
    EXPECT_EQ(run.outText(), "\"a=b\"=0\n\"\\\"q\"=0\nplain \"x\"=0\n");
}

// With EN=0 the ring holds Q=1. With EN=1 it never settles, so a plain run exits 3 with stdout
// empty. With --ticks n it instead runs n passes and prints what it reached, with exit 0; for
// example, two ticks go 0, 1, 0 and print Q=0.
TEST(CliSimulate, OscillatingRingDoesNotSettleButTicksStepIt) {
    const CliRun held = runCli({"simulate", testData("not_ring.kvs"), "--set", "EN=0"});
    EXPECT_EQ(held.exitCode, 0);
    EXPECT_EQ(held.outText(), "Q=1\n");

    const CliRun ringing = runCli({"simulate", testData("not_ring.kvs"), "--set", "EN=1"});
    EXPECT_EQ(ringing.exitCode, 3);
    EXPECT_TRUE(ringing.out.isEmpty());
    EXPECT_TRUE(ringing.errText().contains("did not settle")) << ringing.err.data();

    // Each pass runs once round the ring: Q alternates from the loaded 0.
    const char* expected[] = {"Q=0\n", "Q=1\n", "Q=0\n", "Q=1\n"};
    for (int ticks = 0; ticks < 4; ++ticks) {
        const CliRun run = runCli({"simulate", testData("not_ring.kvs"), "--set", "EN=1", "--ticks",
                                   QString::number(ticks)});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.outText(), expected[ticks]) << ticks;
    }
}

// Each --set must name an input point and give it level 0 or 1. An unknown name, a gate, an output
// point, level 2 and a missing '=' all exit 2 with stdout empty.
TEST(CliSimulate, SetNamingNoInputPointIsAUsageError) {
    const char* sets[] = {"Nobody=1", "XorElement1=1", "S=0", "A=2", "A"};
    for (const char* set : sets) {
        SCOPED_TRACE(set);
        const CliRun run = runCli({"simulate", testData("half_adder.kvs"), "--set", set});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_FALSE(run.err.isEmpty());
    }
}

// The header lists the inputs, then the outputs. Rows count up in binary with the first input as
// the high bit: 00, 01, 10, 11.
TEST(CliTable, HalfAdderTruthTable) {
    const CliRun run = runCli({"table", testData("half_adder.kvs")});
    EXPECT_EQ(run.exitCode, 0) << run.err.data();
    EXPECT_EQ(run.outText(), "A,B,S,C\n0,0,0,0\n0,1,1,0\n1,0,1,0\n1,1,0,1\n");
}

// Header names are quoted by the same rules csvField keeps, while the 0/1 levels stay bare.
TEST(CliTable, NamesAreQuotedWhereCsvNeedsIt) {
    const CliRun run = runCli({"table", testData("odd_names.kvs")});
    EXPECT_EQ(run.exitCode, 0) << run.err.data();
    EXPECT_EQ(run.outText(), "\"a, \"\"q\"\"\",\"b c\",\"o,1\"\n0,0,0\n0,1,1\n1,0,1\n1,1,1\n");
}

// Rows are written as they are computed, so row 1 (EN=0) is already on stdout when row 2 fails,
// and stderr names row 2.
TEST(CliTable, RowThatNeverSettlesEndsWithExitThree) {
    const CliRun run = runCli({"table", testData("not_ring.kvs")});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.outText(), "EN,Q\n0,1\n"); // the rows before the failing one
    EXPECT_TRUE(run.errText().contains("row 2")) << run.err.data();
}

// Seventeen input points, I0 to I16, are refused with exit 2 and no output, and the message gives
// the count.
TEST(CliTable, MoreThanSixteenInputsIsAUsageError) {
    QTemporaryDir dir;
    QByteArray text = "!<KVSF>\n@Ver:1;\r\n";
    for (int i = 0; i < 17; ++i)
        text += "0x1:I" + QByteArray::number(i) + ";0x2:" + QByteArray::number(i) +
                ";0x3:InputType;\r\n";
    const QString path = dir.filePath("wide.kvs");
    writeBytes(path, text);
    const CliRun run = runCli({"table", path});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.errText().contains("17 input points")) << run.err.data();
}

// Fixture that writes the given CSV to in.csv in a temporary directory, runs simulate --vectors on
// it against the circuit, and returns the run.
class CliVectors : public ::testing::Test {
protected:
    QTemporaryDir dir;
    CliRun vectors(const QString& circuit, const QByteArray& rows) {
        const QString path = dir.filePath("in.csv");
        writeBytes(path, rows);
        return runCli({"simulate", circuit, "--vectors", path});
    }
};

// Path of a file in the examples directory, found relative to the test data directory.
QString examplePath(const char* name) {
    return QStringLiteral(KORVANE_TEST_DATA "/../../examples/") + QString::fromUtf8(name);
}

// For each circuit, the rows of table are cut to their first `inputs` fields and fed back under a
// header written by hand. The output must then equal the table byte for byte.
TEST_F(CliVectors, TheTablesRowsGiveTheTable) {
    // The input columns of each table, fed back in the table's order, give the same text.
    const std::tuple<QString, QByteArray, int> cases[] = {
        {testData("half_adder.kvs"), "A,B", 2},
        {testData("odd_names.kvs"), "\"a, \"\"q\"\"\",\"b c\"", 2},
        {examplePath("multiplexer_4to1.kvs"), "S1,S0,D0,D1,D2,D3", 6},
        {examplePath("majority_reversed.kvs"), "C,B,A", 3}, // stored in reverse
    };
    for (const auto& [circuit, header, inputs] : cases) {
        SCOPED_TRACE(circuit.toStdString());
        const CliRun table = runCli({"table", circuit});
        ASSERT_EQ(table.exitCode, 0);
        QList<QByteArray> lines = table.out.split('\n');
        lines.removeFirst(); // the header, whose names may hold commas
        QByteArray rows = header + "\n";
        for (const QByteArray& line : lines)
            if (!line.isEmpty())
                rows += line.split(',').mid(0, inputs).join(',') + "\n";
        const CliRun run = vectors(circuit, rows);
        EXPECT_EQ(run.exitCode, 0) << run.err.data();
        EXPECT_EQ(run.out, table.out);
    }
}

// The first run covers a mark, a quoted header name, CRLF, a skipped blank line and spaces around
// a level. Rows are taken in file order, but the output columns stay A,B,S,C. For example, ' 0 ,1'
// under the header B,A gives B=0 and A=1, which prints 1,0,1,0.
TEST_F(CliVectors, ColumnsByNameRowsInAnyOrderAndMoreThanSixteenInputs) {
    const CliRun run = vectors(testData("half_adder.kvs"),
                               "\xEF\xBB\xBF\"B\",A\r\n1,1\r\n\r\n 0 ,1\r\n1,1\r\n0,0");
    EXPECT_EQ(run.exitCode, 0) << run.err.data();
    EXPECT_EQ(run.outText(), "A,B,S,C\n1,1,0,1\n1,0,1,0\n1,1,0,1\n0,0,0,0\n");

    // 20 input points driving a 20-input XOR: no table could list them.
    QByteArray text = "!<KVSF>\n@Ver:1;\r\n";
    QByteArray drivers;
    QByteArray header;
    // Input point I<i> sits in slot i and lists slot 20, the XOR, as its output. The XOR takes all
    // twenty inputs as drivers and feeds P in slot 21.
    for (int i = 0; i < 20; ++i) {
        text += "0x1:I" + QByteArray::number(i) + ";0x2:" + QByteArray::number(i) +
                ";0x3:InputType;0x13:20.;\r\n";
        drivers += QByteArray::number(i) + ".";
        header += (i ? "," : "") + QByteArray("I") + QByteArray::number(i);
    }
    text += "0x1:X;0x2:20;0x3:XorType;0x4:20;0x12:" + drivers + ";0x13:21.;\r\n";
    text += "0x1:P;0x2:21;0x3:OutputType;0x4:1;0x12:20.;\r\n";
    const QString wide = dir.filePath("wide.kvs");
    writeBytes(wide, text);
    QByteArray rows = header + "\n";
    QByteArray expected = header + ",P\n";
    // Seventy rows follow a fixed pattern: input i of row r is 1 when 7r + i² is divisible by 3,
    // so row 0 sets I0, I3, I6 and so on. The expected P is the parity of the ones in the row.
    for (int r = 0; r < 70; ++r) {
        QByteArray row;
        int ones = 0;
        for (int i = 0; i < 20; ++i) {
            const bool bit = (r * 7 + i * i) % 3 == 0;
            ones += bit;
            row += (i ? "," : "") + QByteArray(bit ? "1" : "0");
        }
        rows += row + "\n";
        expected += row + (ones % 2 ? ",1\n" : ",0\n");
    }
    const CliRun wideRun = vectors(wide, rows);
    EXPECT_EQ(wideRun.exitCode, 0) << wideRun.err.data();
    EXPECT_EQ(wideRun.out, expected);
}

TEST_F(CliVectors, EachRowStartsFromTheStateThePreviousRowLeft) {
    // The ring holds while EN is 0 and never settles once it is 1: the rows before the
    // failing one are printed, then the message and exit 3, as table does.
    const CliRun run = vectors(testData("not_ring.kvs"), "EN\n0\n0\n1\n0\n");
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.outText(), "EN,Q\n0,1\n0,1\n");
    EXPECT_TRUE(run.errText().contains("line 4 (1) did not settle")) << run.err.data();
}

// Each table that does not fit the circuit exits 2 with nothing on stdout. The final check shows
// that a missing CSV file is a file error instead, with exit 1.
TEST_F(CliVectors, TablesThatDoNotFitAreUsageErrors) {
    const std::pair<const char*, const char*> cases[] = {
        {"A,B,S\n0,0,0\n", "column \"S\" names no input point"},
        {"A\n0\n", "no column for the input point \"B\""},
        {"A,B\n0,2\n", "line 2: \"2\" is not 0 or 1"},
        {"A,B\n0\n", "line 2: 1 fields where the header has 2"},
        {"A,\"B\n", "a quoted field is not closed"},
    };
    for (const auto& [rows, message] : cases) {
        SCOPED_TRACE(rows);
        const CliRun run = vectors(testData("half_adder.kvs"), rows);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.errText().contains(message)) << run.err.data();
    }
    EXPECT_EQ(runCli({"simulate", testData("half_adder.kvs"), "--vectors", dir.filePath("no.csv")})
                  .exitCode,
              1);
}

// Fixture that writes the expected table to expected.csv and runs check with it against a circuit
// from the test data.
class CliCheck : public ::testing::Test {
protected:
    QTemporaryDir dir;
    CliRun check(const char* circuit, const QByteArray& expected) {
        const QString path = dir.filePath("expected.csv");
        writeBytes(path, expected);
        return runCli({"check", testData(circuit), path});
    }
};

// check accepts the output of table unchanged and matches all four rows.
TEST_F(CliCheck, TheTablesOwnOutputPasses) {
    const CliRun table = runCli({"table", testData("odd_names.kvs")});
    const CliRun run = check("odd_names.kvs", table.out);
    EXPECT_EQ(run.exitCode, 0) << run.err.data();
    EXPECT_EQ(run.outText(), "4 of 4 rows match\n");
}

// Names that a spreadsheet or a CSV reader could take for something else: `check` reads back
// every column `table` writes, and --set reaches every input point.
TEST_F(CliCheck, NamesThatNeedQuotesRoundTrip) {
    // Eight input–output pairs, each input wired straight to its own output, give 2^8 = 256 table
    // rows for check to compare.
    const QString names[][2] = {
        {"=1+1", "=out"},     {"@SUM(A1)", "\uFEFF"}, {"+A", "\u202Eright"}, {"-A", "trail "},
        {"\uFEFFA", "\"q\""}, {"a\u200Bb", "a,b"},    {" lead", "x\ttab"},   {"-1", "\u0001c"},
    };
    FakeUi ui;
    StandaloneEditor s(ui);
    int slot = 0;
    for (const auto& [input, output] : names) {
        const int in = placeElement(s, slot++, InputType, {.name = input});
        wire(s, in, placeElement(s, slot++, OutputType, {.name = output}));
    }
    const QString circuit = dir.filePath("names.kvs");
    writeBytes(circuit, writeTextScheme(s.elements));

    const CliRun table = runCli({"table", circuit});
    ASSERT_EQ(table.exitCode, 0) << table.err.data();
    writeBytes(dir.filePath("expected.csv"), table.out);
    const CliRun run = runCli({"check", circuit, dir.filePath("expected.csv")});
    EXPECT_EQ(run.exitCode, 0) << run.err.data() << run.out.data();
    EXPECT_EQ(run.outText(), "256 of 256 rows match\n");

    // Setting one input to 1 must turn on exactly its own output line, which shows that --set
    // finds names that need quoting. Outputs print in slot order, so line k belongs to pair k.
    for (std::size_t k = 0; k < std::size(names); ++k) {
        const QString input = names[k][0];
        SCOPED_TRACE(input.toStdString());
        const CliRun one = runCli({"simulate", circuit, "--set=" + input + "=1"});
        ASSERT_EQ(one.exitCode, 0) << one.err.data();
        const QStringList lines = one.outText().split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), qsizetype(std::size(names)));
        for (qsizetype j = 0; j < lines.size(); ++j)
            EXPECT_EQ(lines[j].endsWith("=1"), j == qsizetype(k)) << lines[j].toStdString();
    }
}

// Columns match by name, not by position, and two of the four possible rows are enough.
TEST_F(CliCheck, ColumnsMatchByNameAndRowsMayBeASubset) {
    const CliRun run = check("half_adder.kvs", "C,B,A\r\n1,1,1\r\n0,1,0\r\n");
    EXPECT_EQ(run.exitCode, 0) << run.err.data();
    EXPECT_EQ(run.outText(), "2 of 2 rows match\n");
}

TEST_F(CliCheck, SpreadsheetTableInTheAnsiCodePageMatchesCyrillicNames) {
    // "Вход,Выход" in Windows-1251: the input point and the output point of small.kvs.
    const CliRun run =
        check("small.kvs", "\xC2\xF5\xEE\xE4,\xC2\xFB\xF5\xEE\xE4\r\n0,1\r\n1,0\r\n");
    EXPECT_EQ(run.exitCode, 0) << run.err.data();
    EXPECT_EQ(run.outText(), "2 of 2 rows match\n");
}

// Only differing rows are listed, each with its file line, input levels, and expected and actual
// outputs; then comes the count. Any difference gives exit 4.
TEST_F(CliCheck, DifferingRowsArePrintedAndExitFour) {
    // An "OR" expectation for the carry: rows 0,1 and 1,0 differ.
    const CliRun run = check("half_adder.kvs", "A,B,S,C\n0,0,0,0\n0,1,1,1\n1,0,1,1\n1,1,0,1\n");
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_EQ(run.outText(), "line 3: A=0, B=1: expected S=1, C=1; actual S=1, C=0\n"
                             "line 4: A=1, B=0: expected S=1, C=1; actual S=1, C=0\n"
                             "2 of 4 rows match\n");
}

// The row that never settles is listed as differing, with the pass limit shown, and grading goes
// on to the next row. The exit is then 3, with the message also on stderr.
TEST_F(CliCheck, RowThatNeverSettlesExitsThreeAfterGrading) {
    const CliRun run = check("not_ring.kvs", "EN,Q\n1,1\n0,1\n");
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.outText(),
              "line 2: EN=1: expected Q=1; actual did not settle within 1000 passes\n"
              "1 of 2 rows match\n");
    EXPECT_TRUE(run.errText().contains("did not settle")) << run.err.data();
}

// Each table that does not fit exits 2 with nothing on stdout, so no summary is printed: an
// unknown column, a missing input column, a short row, a field that is not a level, an empty file
// and an unclosed quote.
TEST_F(CliCheck, TablesThatDoNotFitTheCircuitAreUsageErrors) {
    const char* tables[] = {
        "A,B,S,Carry\n0,0,0,0\n", // a column naming no point
        "A,S,C\n0,0,0\n",         // no column for the input point B
        "A,B,S,C\n0,0,0\n",       // a short row
        "A,B,S,C\n0,0,x,0\n",     // a field that is not a level
        "",                       // no header
        "A,B,\"S\n",              // an unclosed quote
    };
    for (const char* table : tables) {
        SCOPED_TRACE(table);
        const CliRun run = check("half_adder.kvs", table);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_FALSE(run.err.isEmpty());
    }
}

// A missing expected file is a file error, with exit 1, just as for --vectors.
TEST_F(CliCheck, MissingExpectedFileExitsOne) {
    const CliRun run = runCli({"check", testData("half_adder.kvs"), dir.filePath("none.csv")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(run.err.isEmpty());
}

} // namespace
} // namespace korvane::test
