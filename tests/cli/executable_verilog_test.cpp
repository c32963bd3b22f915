// Verilog export checked by a Verilog simulator: each example circuit, exported with convert
// and run through every input row by Icarus Verilog, gives the rows `table` prints.
#include "CliRun.h"
#include "VerilogExport.h"
#include "VerilogKeywords.h"
#include "files/SchemeTestSupport.h"
#include "session/StandaloneEditor.h"
#include "support/FakeUi.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace korvane::test {
namespace {

QString examplePath(const char* name) {
    // KORVANE_TEST_DATA is a string literal joined at compile time, and the examples folder lies
    // two levels above it.
    return QStringLiteral(KORVANE_TEST_DATA "/../../examples/") + QString::fromUtf8(name);
}

int pointCount(const QString& circuit, const char* type) {
    // Counts dump's elements of one type. If dump fails, the parse gives an empty list and the
    // count is 0.
    const CliRun dump = runCli({"dump", circuit});
    int count = 0;
    for (const QJsonValue& e :
         QJsonDocument::fromJson(dump.out).object().value("elements").toArray())
        count += e.toObject().value("type").toString() == QLatin1String(type);
    return count;
}

// A test bench that walks the rows in table order and prints each as the table does.
QByteArray testBench(int inputs, int outputs) {
    QStringList pins;
    QStringList shown;
    // Pins are listed highest index first, so in[inputs-1] is the leftmost column. Since in = i,
    // the first input column is the most significant bit of the row number.
    for (int k = inputs - 1; k >= 0; --k)
        pins << QStringLiteral("in[%1]").arg(k);
    for (int k = outputs - 1; k >= 0; --k)
        pins << QStringLiteral("out[%1]").arg(k);
    // There is one %b per pin, joined by commas. With 2 inputs and 2 outputs the pins are "in[1],
    // in[0], out[1], out[0]", the format is "%b,%b,%b,%b", and 4 rows are printed.
    for (int k = 0; k < inputs + outputs; ++k)
        shown << QStringLiteral("%b");
    // The same pin list connects top's ports by position, so the exported module's ports must come
    // in this order. The #1 delay lets the outputs follow each new input before the row is
    // printed.
    return QStringLiteral("module tb;\n"
                          "  reg [%1:0] in;\n"
                          "  wire [%2:0] out;\n"
                          "  top dut(%3);\n"
                          "  integer i;\n"
                          "  initial begin\n"
                          "    for (i = 0; i < %4; i = i + 1) begin\n"
                          "      in = i;\n"
                          "      #1 $display(\"%5\", %3);\n"
                          "    end\n"
                          "    $finish;\n"
                          "  end\n"
                          "endmodule\n")
        .arg(inputs - 1)
        .arg(outputs - 1)
        .arg(pins.join(QStringLiteral(", ")))
        .arg(1 << inputs)
        .arg(shown.join(QLatin1Char(',')))
        .toUtf8();
}

QByteArray run(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    // A timeout or a nonzero exit is reported but does not stop the test, and whatever stdout
    // there was is returned.
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0)
        << program.toStdString() << ": " << process.readAllStandardError().constData();
    return process.readAllStandardOutput();
}

TEST(CliVerilog, ExportedExamplesSimulateToTheirTables) {
    const QString iverilog = QStandardPaths::findExecutable(QStringLiteral("iverilog"));
    const QString vvp = QStandardPaths::findExecutable(QStringLiteral("vvp"));
    if (iverilog.isEmpty() || vvp.isEmpty())
        GTEST_SKIP() << "Icarus Verilog is not installed (Debian package iverilog)";
    const QString circuits[] = {
        examplePath("half_adder.kvs"),       examplePath("full_adder.kvs"),
        examplePath("decoder_2to4.kvs"),     examplePath("parity_4bit.kvs"),
        examplePath("multiplexer_4to1.kvs"), examplePath("majority_reversed.kvs"),
        testData("odd_names.kvs"),
    };
    for (const QString& circuit : circuits) {
        SCOPED_TRACE(circuit.toStdString());
        QTemporaryDir dir;
        // The .v extension selects Verilog export. The bench instantiates top, which is the base
        // name of the target file.
        const CliRun convert = runCli({"convert", circuit, dir.filePath("top.v")});
        ASSERT_EQ(convert.exitCode, 0) << convert.err.data();
        // No warning is expected for these circuits.
        EXPECT_TRUE(convert.err.isEmpty()) << convert.err.data();
        writeBytes(dir.filePath("tb.v"),
                   testBench(pointCount(circuit, "InputType"), pointCount(circuit, "OutputType")));
        run(iverilog, {"-o", dir.filePath("sim"), dir.filePath("tb.v"), dir.filePath("top.v")});
        // -n keeps vvp from stopping at an interactive prompt.
        const QByteArray rows = run(vvp, {"-n", dir.filePath("sim")});

        const CliRun table = runCli({"table", circuit});
        ASSERT_EQ(table.exitCode, 0);
        // The first line of table is a header, and the rest must equal the simulated rows byte for
        // byte.
        EXPECT_EQ(rows, table.out.mid(table.out.indexOf('\n') + 1));
    }
}

// Every reserved word and overlong names as point and gate names: both tools take the module.
TEST(CliVerilog, ReservedWordsAndLongNamesPassIcarusAndVerilator) {
    const QString iverilog = QStandardPaths::findExecutable(QStringLiteral("iverilog"));
    const QString verilator = QStandardPaths::findExecutable(QStringLiteral("verilator"));
    if (iverilog.isEmpty() || verilator.isEmpty())
        GTEST_SKIP() << "Icarus Verilog or Verilator is not installed (Debian packages iverilog, "
                        "verilator)";
    // The words are sorted so that the element order, and so the module text, is the same on every
    // run.
    QStringList names = cli::verilogReservedWords().values();
    names.sort();
    const QString prefix(20000, QLatin1Char('x'));
    // Two 20001-character names differ only in their last character, and two 1024-character names
    // are identical. Identifiers that are shortened or made unique must still come out distinct
    // for both tools to accept the module.
    names << prefix + "1" << prefix + "2" << QString(1024, QLatin1Char('y'))
          << QString(1024, QLatin1Char('y'));
    // Every name becomes an input, and the XOR gate and the output need slots too.
    ASSERT_LE(names.size(), kMaxElements - 3);
    FakeUi ui;
    StandaloneEditor s(ui);
    int slot = 0;
    for (const QString& name : names)
        placeElement(s, slot++, InputType, {.name = name});
    const int gate = placeElement(s, slot++, XorType, {.name = QStringLiteral("type")});
    const int out = placeElement(s, slot++, OutputType, {.name = QStringLiteral("string")});
    // Only the first two inputs feed the XOR gate, and the rest are left unwired.
    wire(s, 0, gate);
    wire(s, 1, gate);
    wire(s, gate, out);

    QTemporaryDir dir;
    const QString file = dir.filePath("top.v");
    // The module name class is itself a reserved word, and verilator is told the top is class_, so
    // the export appends that suffix.
    writeBytes(file, cli::verilogModule(s, QStringLiteral("class")).text);
    // -g2012 makes Icarus reserve the SystemVerilog words as well, among them class, type and
    // string.
    run(iverilog, {"-g2012", "-o", dir.filePath("sim"), file});
    // --lint-only checks the source without building a model.
    run(verilator, {"--lint-only", "--top-module", "class_", file});
}

TEST(CliVerilog, AFeedbackLoopIsExportedWithAWarning) {
    QTemporaryDir dir;
    const CliRun run = runCli({"convert", examplePath("ring_oscillator.kvs"), dir.filePath("r.v")});
    // A loop does not fail the conversion: the run exits 0, warns on stderr, and still writes the
    // file with its header.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.errText().contains("warning: the circuit has a feedback loop"))
        << run.err.data();
    EXPECT_TRUE(readBytes(dir.filePath("r.v")).startsWith("// Written by korvane-cli"));
}

} // namespace
} // namespace korvane::test
