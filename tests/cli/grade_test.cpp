// korvane-cli grade: small submissions against the half adder, the rules, the reports.
#include "Commands.h"
#include "Csv.h"
#include "files/BinarySchemeWriter.h"
#include "files/SchemeTestSupport.h"
#include "platform/os/FileLock.h"
#include "session/StandaloneEditor.h"
#include "support/FakeUi.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <sstream>

namespace korvane::cli {
namespace {

using test::readBytes;
using test::testData;
using test::writeBytes;

struct Outcome {
    int code;
    QString out;
    QString err;
};

// Calls the command-line entry in this process with "grade" put first, and captures both streams
// as text.
Outcome grade(const QStringList& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = runCli(QStringList{QStringLiteral("grade")} + args, out, err);
    return {code, QString::fromStdString(out.str()), QString::fromStdString(err.str())};
}

// The summary lines of one submission: from its "PATH: SCORE" line to the next submission.
QStringList linesOf(const QString& summary, const QString& path) {
    QStringList lines;
    bool inside = false;
    // A line starting with "PATH: " opens the block. After it, lines indented by a space belong to
    // the block, and the first unindented line ends it. A path that never appears gives an empty
    // list.
    for (const QString& line : summary.split(QLatin1Char('\n'))) {
        if (line.startsWith(path + QStringLiteral(": ")))
            inside = true;
        else if (inside && !line.startsWith(QLatin1Char(' ')))
            break;
        if (inside)
            lines.append(line);
    }
    return lines;
}

class Grade : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // The half adder has inputs A and B, outputs S and C, and four rows.
    QString reference = testData("half_adder.kvs");

    // Fixtures come from the grade subfolder of the test data. `as` renames the copy, and any
    // subfolder in it is created by the caller beforehand.
    QString copyOf(const char* fixture, const char* as = nullptr) {
        const QString path = dir.filePath(QString::fromUtf8(as ? as : fixture));
        writeBytes(path, readBytes(testData((std::string("grade/") + fixture).c_str())));
        return path;
    }
    QString write(const char* name, const QByteArray& text) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        writeBytes(path, text);
        return path;
    }
};

// Without rules the score is the mean of the outputs' shares: carry_or gets S 4/4 and C 2/4, which
// is 75. A missing output, or one that depends on an extra input, counts 0. Each broken rule
// subtracts its own penalty, or else `penalty`, or 100 when neither is set, and the score stops at
// 0: 75 - 40 - 40 gives 0.
struct Case {
    const char* submission;
    const char* rules; // nullptr: no rules file
    const char* score;
    std::vector<const char*> lines; // each must stand among the submission's lines
};

// Every kind of submission a class hands in, with the rules a task may set.
const Case kCases[] = {
    {"correct.kvs",
     nullptr,
     "100.0",
     {"  S: 4 of 4 rows match", "  C: 4 of 4 rows match", "  settles: yes",
      "  elements: 6 (2 INPUT, 2 OUTPUT, 1 AND, 1 XOR); 2 gate(s), the widest of 2 input(s)"}},
    {"carry_or.kvs",
     nullptr,
     "75.0",
     {"  C: 2 of 4 rows match", "    A=0, B=1: expected C=0, got C=1",
      "    A=1, B=0: expected C=0, got C=1"}},
    {"no_carry.kvs",
     nullptr,
     "50.0",
     {"  missing output points: \"C\"", "  S: 4 of 4 rows match",
      "  C: 0 (no output point of this name)"}},
    {"extra_enable.kvs",
     nullptr,
     "50.0",
     {"  extra input points: \"EN\"", "  S: 4 of 4 rows match",
      "  C: 0 (depends on an extra input point)"}},
    {"extra_output.kvs",
     nullptr,
     "100.0",
     {"  extra output points (not graded): \"DEBUG\"", "  C: 4 of 4 rows match"}},
    {"renamed_input.kvs",
     nullptr,
     "0.0",
     {"  missing input points: \"B\"", "  extra input points: \"b\"",
      "  S: 0 (an input point is missing)", "  settles: not evaluated"}},
    // A row that does not settle fails for every output, as in check.
    {"ring_carry.kvs",
     nullptr,
     "0.0",
     {"  settles: no (4 row(s) did not settle)", "    A=1, B=0: expected C=0, did not settle"}},
    {"empty.kvs", nullptr, "0.0", {"  cannot be read: the file holds no element"}},
    {"damaged.kvb", nullptr, "0.0", {"  cannot be read: Ошибка! Поврежденный файл."}},
    {"correct.kvs",
     "allowed-kinds = AND, OR, NOT\npenalty = 20\n",
     "80.0",
     {"  broken rule allowed-kinds: uses 1 XOR (-20.0)"}},
    {"correct.kvs",
     "max-elements = 5 # points count\npenalty = 20\n",
     "80.0",
     {"  broken rule max-elements: 6 elements, at most 5 (-20.0)"}},
    {"correct.kvs",
     "max-gates = 1\npenalty = 20\npenalty max-gates = 50\n",
     "50.0",
     {"  broken rule max-gates: 2 gates, at most 1 (-50.0)"}},
    {"wide_and.kvs",
     "max-gate-inputs = 2\npenalty = 12.5\n",
     "87.5",
     {"  broken rule max-gate-inputs: a gate of 3 inputs, at most 2 (-12.5)"}},
    {"correct.kvs",
     "required-points = A, B, S, C, EN, Q\n",
     "0.0",
     {"  broken rule required-points: no point named \"EN\", \"Q\" (-100.0)"}},
    {"nand_carry.kvs",
     "allowed-kinds = AND, XOR, NOT\nnegated-own-kind = yes\npenalty = 30\n",
     "70.0",
     {"  broken rule allowed-kinds: uses 1 NAND (-30.0)",
      "  elements: 7 (2 INPUT, 2 OUTPUT, 1 NOT, 1 XOR, 1 NAND); 3 gate(s), the widest of 2 "
      "input(s)"}},
    {"nand_carry.kvs",
     "allowed-kinds = AND, XOR, NOT\nnegated-own-kind = no\n",
     "100.0",
     {"  C: 4 of 4 rows match"}},
    // Penalties add up; the score stops at 0.
    {"carry_or.kvs",
     "max-gates = 1\nmax-elements = 1\npenalty = 40\n",
     "0.0",
     {"  broken rule max-elements: 6 elements, at most 1 (-40.0)",
      "  broken rule max-gates: 2 gates, at most 1 (-40.0)"}},
};

TEST_F(Grade, EachSubmissionGetsItsScoreAndReportLines) {
    // Cases share file names, so each case's submission and rules.txt overwrite the previous ones.
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.submission) + " rules: " + (c.rules ? c.rules : "none"));
        const QString path = copyOf(c.submission);
        QStringList args{reference, path};
        if (c.rules)
            args << QStringLiteral("--rules") << write("rules.txt", c.rules);
        const Outcome run = grade(args);
        // An unreadable submission still exits 0: it is reported in the summary and scored 0, and
        // the run goes on.
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        const QStringList lines = linesOf(run.out, path);
        ASSERT_FALSE(lines.isEmpty()) << run.out.toStdString();
        EXPECT_EQ(lines.first(), path + QStringLiteral(": ") + QLatin1String(c.score));
        // Only presence within the block is checked, not order.
        for (const char* line : c.lines)
            EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << "missing: " << line << "\nin:\n"
                                                                 << lines.join('\n').toStdString();
    }
}

// A document that an editor holds is reported and graded 0; the others are graded as usual.
TEST_F(Grade, HeldSubmissionIsReportedAndTheRunGoesOn) {
    const QString held = copyOf("correct.kvs", "held.kvs");
    const QString free = copyOf("correct.kvs");
    auto hold = LockedFile::open(held, LockedFile::Mode::Hold, nullptr);
    ASSERT_TRUE(hold);
    const Outcome run = grade({reference, held, free});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QStringList lines = linesOf(run.out, held);
    // The held submission's block is exactly the score line and the reason.
    ASSERT_EQ(lines.size(), 2) << run.out.toStdString();
    EXPECT_EQ(lines[0], held + QStringLiteral(": 0.0"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("  cannot be read: ")))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("занят"))) << lines[1].toStdString();
    EXPECT_EQ(linesOf(run.out, free).value(0), free + QStringLiteral(": 100.0"));
    // The held submission is included in the mean: (0 + 100) / 2 = 50.
    EXPECT_TRUE(run.out.endsWith(QStringLiteral("2 submission(s) graded, mean score 50.0\n")));
}

// A table reference gives the same grades as the circuit it was written from.
TEST_F(Grade, TruthTableReferenceGradesLikeTheCircuit) {
    const QString path = copyOf("carry_or.kvs");
    const Outcome fromCircuit = grade({reference, path});
    const Outcome fromTable = grade({testData("grade/half_adder.csv"), path});
    ASSERT_EQ(fromTable.code, 0) << fromTable.err.toStdString();
    EXPECT_EQ(linesOf(fromTable.out, path).value(0), path + QStringLiteral(": 75.0"));
    // With a table reference, failing rows also give the CSV line they come from.
    EXPECT_TRUE(linesOf(fromTable.out, path)
                    .contains(QStringLiteral("    line 3: A=0, B=1: expected C=0, got C=1")))
        << fromTable.out.toStdString();
    // Apart from those line references, both reports have the same number of lines.
    EXPECT_EQ(linesOf(fromCircuit.out, path).size(), linesOf(fromTable.out, path).size());

    // Some rows only: the number of input columns is given. Without it, the rows do not make
    // a whole table in the order of `table` (the first column alone would look like one).
    const QString partial = write("partial.csv", "A,B,C\n1,1,1\n0,1,0\n");
    const Outcome some = grade({partial, path, QStringLiteral("--inputs"), QStringLiteral("2")});
    ASSERT_EQ(some.code, 0) << some.err.toStdString();
    EXPECT_TRUE(some.out.contains(QStringLiteral("  C: 1 of 2 rows match\n")))
        << some.out.toStdString();
    // Without --inputs the partial table is refused as a usage error.
    EXPECT_EQ(grade({partial, path}).code, 2);
}

TEST_F(Grade, FoldersAreSearchedForSchemes) {
    QDir(dir.path()).mkpath(QStringLiteral("class/group"));
    // The double extension ends in .kvs, so the file counts as a scheme. The upper-case .KVS is
    // found too, subfolders are searched, and notes.txt is passed over.
    const QString a = copyOf("correct.kvs", "class/group/ann.kvb.kvs");
    const QString b = copyOf("carry_or.kvs", "class/bob.KVS");
    write("class/notes.txt", "not a submission");
    const Outcome run = grade({reference, dir.filePath(QStringLiteral("class"))});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(b + QStringLiteral(": 75.0\n"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(a + QStringLiteral(": 100.0\n"))) << run.out.toStdString();
    EXPECT_FALSE(run.out.contains(QStringLiteral("notes.txt")));
    // class/bob.KVS sorts before class/group/ann.kvb.kvs.
    EXPECT_LT(run.out.indexOf(b), run.out.indexOf(a)); // name order
}

TEST_F(Grade, ErrorsOfTheRunAndTheirExitCodes) {
    const QString submission = copyOf("correct.kvs");
    struct Failure {
        QStringList args;
        int code;
        const char* message;
    };
    QDir(dir.path()).mkpath(QStringLiteral("nothing"));
    // Exit 1 is for files that cannot be read. Exit 2 is for a wrong command line, reference or
    // rules file: a single name, an empty folder, a reference with only an input point, three rows
    // with EN repeated, and in the rules a non-number, a misspelled setting, an unknown kind, a
    // penalty over 100, a penalty for no rule, a repeated setting, a bad yes/no and a line without
    // "=".
    const std::vector<Failure> failures = {
        {{dir.filePath("absent.kvs"), submission}, 1, "absent.kvs"},
        {{reference}, 2, "grade takes at least 2 file names, not 1"},
        {{reference, dir.filePath("nothing")}, 2, "no submission"},
        {{write("inputs.kvs", "!<KVSF>\r\n@Ver:1;\r\n0x1:A;0x2:0;0x3:InputType;0x4:0;0x5:0;0x6:0;"
                              "0x7:25;0x8:25;0x9:0;0x10:0;0x11:1;0x12:;0x13:;\r\n"),
          submission},
         2,
         "the reference has no output point"},
        {{write("ring.csv", "EN,Q\n0,1\n1,0\n1,1\n"), submission}, 2, "not a whole truth table"},
        {{reference, submission, "--rules", dir.filePath("absent.txt")}, 1, "absent.txt"},
        {{reference, submission, "--rules", write("r1.txt", "max-gates = two\n")},
         2,
         "r1.txt: line 1: max-gates needs a whole number (0 or more), not \"two\""},
        {{reference, submission, "--rules", write("r2.txt", "# task 3\n\nmax-gate = 2\n")},
         2,
         "r2.txt: line 3: unknown setting \"max-gate\""},
        {{reference, submission, "--rules", write("r3.txt", "allowed-kinds = AND, NAN\n")},
         2,
         "unknown kind \"NAN\""},
        {{reference, submission, "--rules", write("r4.txt", "penalty = 120\n")},
         2,
         "a penalty is a number of points from 0 to 100, not \"120\""},
        {{reference, submission, "--rules", write("r5.txt", "penalty max-wires = 5\n")},
         2,
         "\"max-wires\" is no rule"},
        {{reference, submission, "--rules", write("r6.txt", "max-gates = 2\nmax-gates = 3\n")},
         2,
         "line 2: max-gates is set twice"},
        {{reference, submission, "--rules", write("r7.txt", "negated-own-kind = maybe\n")},
         2,
         "negated-own-kind needs yes or no"},
        {{reference, submission, "--rules", write("r8.txt", "max-gates\n")},
         2,
         "line 1: \"max-gates\" is not a setting: write NAME = VALUE"},
        {{reference, submission, "--seed", "-1"}, 2, "--seed needs a whole number"},
        {{reference, submission, "--inputs", "2"}, 2, "--inputs is for a reference table"},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.args.join(' ').toStdString());
        const Outcome run = grade(f.args);
        EXPECT_EQ(run.code, f.code) << run.err.toStdString();
        // Only a fragment of each message is checked, and stdout must stay empty in every case.
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(f.message))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
}

// A report that cannot be written fails the run after the summary and the other reports.
TEST_F(Grade, ReportThatCannotBeWrittenExitsOneAfterTheOthers) {
    const QString csv = dir.filePath(QStringLiteral("grades.csv"));
    // Its folder does not exist, so only this report cannot be written.
    const QString json = dir.filePath(QStringLiteral("absent/grades.json"));
    const Outcome run = grade({reference, copyOf("correct.kvs"), QStringLiteral("--json"), json,
                               QStringLiteral("--csv"), csv});
    // The run exits 1 even though the summary and the CSV are complete.
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains(json)) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral(": 100.0\n"))) << run.out.toStdString();
    EXPECT_TRUE(readBytes(csv).startsWith("submission,score,"));
}

TEST_F(Grade, ReferenceThatDoesNotSettleIsRefused) {
    const Outcome run = grade({testData("not_ring.kvs"), copyOf("correct.kvs")});
    // A reference that does not settle gives exit 3, apart from read and usage failures. The
    // message gives the pass limit, the count of such rows and the first of them.
    EXPECT_EQ(run.code, 3);
    EXPECT_TRUE(run.err.contains(QStringLiteral("the reference did not settle within 1000 passes "
                                                "in 1 row(s), the first EN=1")))
        << run.err.toStdString();
}

// Nine input points X0 .. X8 and an output point Y on a 9-input AND gate of them, or on a NOT
// gate driving itself, which never settles.
QString writeWideAnd(const QTemporaryDir& dir, const char* name, bool ring) {
    test::FakeUi ui;
    StandaloneEditor s(ui);
    // The gate is in slot 9, the inputs X0 to X8 in slots 0 to 8, and the output in slot 10. In
    // the ring the NOT gate feeds itself and the inputs stay unwired, yet nine inputs still make
    // 512 rows in both circuits.
    const int gate = test::placeElement(s, 9, ring ? NotType : AndType, {.inputCount = 9});
    if (ring)
        test::wire(s, gate, gate);
    for (int k = 0; k < 9; ++k) {
        const int input =
            test::placeElement(s, k, InputType, {.name = QStringLiteral("X%1").arg(k)});
        if (!ring)
            test::wire(s, input, gate);
    }
    test::wire(s, gate, test::placeElement(s, 10, OutputType, {.name = QStringLiteral("Y")}));
    const QString path = dir.filePath(QString::fromUtf8(name));
    writeBytes(path, writeBinaryScheme(s.elements));
    return path;
}

// Every row that does not settle costs the whole settling limit of passes: a submission stops
// being evaluated after 256 of them.
TEST_F(Grade, SubmissionThatNeverSettlesIsNotEvaluatedToTheEnd) {
    const QString path = writeWideAnd(dir, "ring.kvb", true);
    // The nine-input AND is the reference, and the NOT ring is the submission.
    const Outcome run = grade({writeWideAnd(dir, "and9.kvb", false), path});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QStringList lines = linesOf(run.out, path);
    EXPECT_EQ(lines.value(0), path + QStringLiteral(": 0.0"));
    EXPECT_TRUE(lines.contains(QStringLiteral("  Y: 0 of 512 rows match")))
        << run.out.toStdString();
    // After 256 unsettled rows, each costing the whole settling limit, evaluation stops and the
    // other 256 rows count as failing.
    EXPECT_TRUE(lines.contains(QStringLiteral("  settles: no (256 row(s) did not settle; stopped "
                                              "after 256 of 512 rows, the rest count as "
                                              "failing)")))
        << run.out.toStdString();
}

// The reports of a whole class: JSON, JUnit XML and the gradebook read back.
class GradeReports : public Grade {
protected:
    // They are listed in name order, which is the order the reports use and the index of kScores.
    const QStringList submissions = {QStringLiteral("carry_or.kvs"), QStringLiteral("correct.kvs"),
                                     QStringLiteral("damaged.kvb"), QStringLiteral("no_carry.kvs"),
                                     QStringLiteral("wide_and.kvs")};
    Outcome run;
    void SetUp() override {
        QDir(dir.path()).mkpath(QStringLiteral("class"));
        for (const QString& name : submissions)
            copyOf(name.toUtf8().constData(), ("class/" + name.toStdString()).c_str());
        // One run writes all three reports, and each test reads one back. max-gate-inputs = 2 with
        // penalty 10 is broken only by wide_and's three-input gate.
        run = grade({reference, dir.filePath(QStringLiteral("class")), QStringLiteral("--rules"),
                     write("rules.txt", "max-gate-inputs = 2\npenalty = 10\n"),
                     QStringLiteral("--json"), dir.filePath(QStringLiteral("grades.json")),
                     QStringLiteral("--junit"), dir.filePath(QStringLiteral("grades.xml")),
                     QStringLiteral("--csv"), dir.filePath(QStringLiteral("grades.csv"))});
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
    }
    QString submission(int k) const {
        return dir.filePath(QStringLiteral("class/") + submissions[k]);
    }
};

// The scores are carry_or 75 (C 2 of 4), correct 100, damaged 0, no_carry 50 (no C) and wide_and
// 100 - 10 = 90, so the mean is 315 / 5 = 63.
const double kScores[] = {75, 100, 0, 50, 90};

TEST_F(GradeReports, JsonHoldsEveryGrade) {
    const QJsonObject root =
        QJsonDocument::fromJson(readBytes(dir.filePath(QStringLiteral("grades.json")))).object();
    const QJsonObject ref = root.value("reference").toObject();
    EXPECT_EQ(ref.value("rows").toInt(), 4);
    // All 4 rows of the two-input reference are used.
    EXPECT_EQ(ref.value("rowChoice").toString(), "exhaustive");
    EXPECT_EQ(ref.value("outputs").toArray(), QJsonArray({"S", "C"}));
    const QJsonArray list = root.value("submissions").toArray();
    ASSERT_EQ(list.size(), submissions.size());
    for (int k = 0; k < list.size(); ++k) {
        const QJsonObject s = list[k].toObject();
        EXPECT_EQ(s.value("path").toString(), submission(k));
        EXPECT_DOUBLE_EQ(s.value("score").toDouble(), kScores[k]) << k;
    }
    EXPECT_DOUBLE_EQ(root.value("meanScore").toDouble(), 63);

    const QJsonObject carryOr = list[0].toObject();
    // Outputs keep the reference's order S, C, so index 1 is C.
    const QJsonObject c = carryOr.value("outputs").toArray()[1].toObject();
    EXPECT_EQ(c.value("name").toString(), "C");
    EXPECT_EQ(c.value("matchingRows").toInt(), 2);
    EXPECT_DOUBLE_EQ(c.value("share").toDouble(), 0.5);
    // The first failing row is A=0, B=1, where carry_or gives C=1.
    const QJsonObject failing = c.value("failingRows").toArray()[0].toObject();
    EXPECT_EQ(failing.value("inputs").toObject(), (QJsonObject{{"A", 0}, {"B", 1}}));
    EXPECT_EQ(failing.value("expected").toInt(), 0);
    EXPECT_EQ(failing.value("got").toInt(), 1);
    EXPECT_EQ(carryOr.value("elements").toObject().value("byKind").toObject(),
              (QJsonObject{{"INPUT", 2}, {"OUTPUT", 2}, {"OR", 1}, {"XOR", 1}}));
    EXPECT_TRUE(carryOr.value("settles").toBool());

    // An unreadable submission is still listed, with readable false and an error text.
    const QJsonObject damaged = list[2].toObject();
    EXPECT_FALSE(damaged.value("readable").toBool());
    EXPECT_FALSE(damaged.value("error").toString().isEmpty());
    const QJsonArray broken = list[4].toObject().value("brokenRules").toArray();
    ASSERT_EQ(broken.size(), 1);
    EXPECT_EQ(broken[0].toObject().value("rule").toString(), "max-gate-inputs");
    EXPECT_DOUBLE_EQ(broken[0].toObject().value("penalty").toDouble(), 10);
}

TEST_F(GradeReports, JunitHasACasePerSubmissionAndOutput) {
    QXmlStreamReader xml(readBytes(dir.filePath(QStringLiteral("grades.xml"))));
    int suites = 0;
    int cases = 0;
    int failures = 0;
    int errors = 0;
    QStringList totals;
    QStringList failed; // "suite / case"
    QString suite;
    QString testCase;
    while (!xml.atEnd()) {
        // Only start tags are handled. suite and testCase hold the last opened suite and case, so
        // each failure or error is counted against the case opened before it.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto attr = [&](const char* name) {
            return xml.attributes().value(QLatin1String(name)).toString();
        };
        if (xml.name() == QLatin1String("testsuites")) {
            totals << attr("tests") << attr("failures") << attr("errors");
        } else if (xml.name() == QLatin1String("testsuite")) {
            ++suites;
            suite = attr("name");
        } else if (xml.name() == QLatin1String("testcase")) {
            ++cases;
            testCase = attr("name");
            EXPECT_EQ(attr("classname"), suite);
        } else if (xml.name() == QLatin1String("failure")) {
            ++failures;
            // Suite names are full paths, and the file name keeps the expected list short.
            failed.append(QFileInfo(suite).fileName() + " / " + testCase);
        } else if (xml.name() == QLatin1String("error")) {
            ++errors;
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // Two outputs and the rules per submission; the damaged file is an error in each.
    EXPECT_EQ(suites, 5);
    // 5 × 3 = 15 cases. damaged.kvb alone makes the 3 errors, and carry_or, no_carry and wide_and
    // make one failure each.
    EXPECT_EQ(cases, 15);
    EXPECT_EQ(errors, 3);
    EXPECT_EQ(failures, 3);
    EXPECT_EQ(failed, (QStringList{"carry_or.kvs / output C", "no_carry.kvs / output C",
                                   "wide_and.kvs / rules"}));
    // The root's totals must agree with the counted elements.
    EXPECT_EQ(totals, (QStringList{"15", "3", "3"}));
}

TEST_F(GradeReports, GradebookHasALinePerSubmission) {
    CsvReader csv(readBytes(dir.filePath(QStringLiteral("grades.csv"))));
    ASSERT_TRUE(csv.next());
    // Between the score and the element counts there is one percentage column per reference
    // output.
    EXPECT_EQ(csv.fieldTexts(), (QStringList{"submission", "score", "S %", "C %", "elements",
                                             "gates", "widest gate", "broken rules", "notes"}));
    for (int k = 0; k < submissions.size(); ++k) {
        ASSERT_TRUE(csv.next()) << k;
        const QStringList fields = csv.fieldTexts();
        // Every line has all nine fields, the damaged submission's line included.
        ASSERT_EQ(fields.size(), 9);
        EXPECT_EQ(fields[0], submission(k));
        EXPECT_DOUBLE_EQ(fields[1].toDouble(), kScores[k]);
    }
    // There is no line after the last submission, and the reader met no malformed field.
    EXPECT_FALSE(csv.next());
    EXPECT_FALSE(csv.failed());
}

} // namespace
} // namespace korvane::cli
