// korvane-cli simulate, table and check through the real executable.
#include "CliRun.h"
#include "files/SchemeTestSupport.h"

#include <QTemporaryDir>

namespace korvane::test {
namespace {

struct HalfAdderCase {
    const char* a;
    const char* b;
    const char* expected;
};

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
    EXPECT_EQ(runCli({"simulate", testData("odd_names.kvs"), "--set", "b c=0"}).outText(),
              "o,1=0\n");
}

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

TEST(CliTable, HalfAdderTruthTable) {
    const CliRun run = runCli({"table", testData("half_adder.kvs")});
    EXPECT_EQ(run.exitCode, 0) << run.err.data();
    EXPECT_EQ(run.outText(), "A,B,S,C\n0,0,0,0\n0,1,1,0\n1,0,1,0\n1,1,0,1\n");
}

TEST(CliTable, NamesAreQuotedWhereCsvNeedsIt) {
    const CliRun run = runCli({"table", testData("odd_names.kvs")});
    EXPECT_EQ(run.exitCode, 0) << run.err.data();
    EXPECT_EQ(run.outText(), "\"a, \"\"q\"\"\",\"b c\",\"o,1\"\n0,0,0\n0,1,1\n1,0,1\n1,1,1\n");
}

TEST(CliTable, RowThatNeverSettlesEndsWithExitThree) {
    const CliRun run = runCli({"table", testData("not_ring.kvs")});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.outText(), "EN,Q\n0,1\n"); // the rows before the failing one
    EXPECT_TRUE(run.errText().contains("row 2")) << run.err.data();
}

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

class CliCheck : public ::testing::Test {
protected:
    QTemporaryDir dir;
    CliRun check(const char* circuit, const QByteArray& expected) {
        const QString path = dir.filePath("expected.csv");
        writeBytes(path, expected);
        return runCli({"check", testData(circuit), path});
    }
};

TEST_F(CliCheck, TheTablesOwnOutputPasses) {
    const CliRun table = runCli({"table", testData("odd_names.kvs")});
    const CliRun run = check("odd_names.kvs", table.out);
    EXPECT_EQ(run.exitCode, 0) << run.err.data();
    EXPECT_EQ(run.outText(), "4 of 4 rows match\n");
}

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

TEST_F(CliCheck, DifferingRowsArePrintedAndExitFour) {
    // An "OR" expectation for the carry: rows 0,1 and 1,0 differ.
    const CliRun run = check("half_adder.kvs", "A,B,S,C\n0,0,0,0\n0,1,1,1\n1,0,1,1\n1,1,0,1\n");
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_EQ(run.outText(), "line 3: A=0, B=1: expected S=1, C=1; actual S=1, C=0\n"
                             "line 4: A=1, B=0: expected S=1, C=1; actual S=1, C=0\n"
                             "2 of 4 rows match\n");
}

TEST_F(CliCheck, RowThatNeverSettlesExitsThreeAfterGrading) {
    const CliRun run = check("not_ring.kvs", "EN,Q\n1,1\n0,1\n");
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.outText(),
              "line 2: EN=1: expected Q=1; actual did not settle within 1000 passes\n"
              "1 of 2 rows match\n");
    EXPECT_TRUE(run.errText().contains("did not settle")) << run.err.data();
}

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

TEST_F(CliCheck, MissingExpectedFileExitsOne) {
    const CliRun run = runCli({"check", testData("half_adder.kvs"), dir.filePath("none.csv")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(run.err.isEmpty());
}

} // namespace
} // namespace korvane::test
