/*
 * Tests the Verilog writer. verilogIdentifier turns an element name into a legal identifier, and
 * verilogModule writes a whole module from an editor's elements: input and output ports, one wire
 * per gate, one primitive or assign per element, and a hasLoop flag for feedback. Repeated
 * identifiers get a numeric suffix, and overlong ones are cut to kMaxVerilogIdentifier while
 * staying distinct and stable.
 */
#include "VerilogExport.h"
#include "files/SchemeTestSupport.h"
#include "session/StandaloneEditor.h"
#include "support/FakeUi.h"

#include <QSet>

namespace korvane::cli {
namespace {

using test::FakeUi;
using test::placeElement;
using test::wire;

// Illegal characters, each non-ASCII letter included, become underscores. A leading digit or
// dollar gets an underscore in front, reserved Verilog and SystemVerilog words get one appended,
// and the empty name becomes n. Matching is case-sensitive, so String stays as it is.
TEST(VerilogIdentifier, NamesBecomeLegalIdentifiers) {
    const std::pair<QString, const char*> cases[] = {
        {"A", "A"},
        {"carry_out$1", "carry_out$1"},
        {"b c", "b_c"},
        {"o,1", "o_1"},
        {"1st", "_1st"},
        {"$x", "_$x"},
        {"", "n"},
        {"Вход", "____"},
        {"and", "and_"},
        {"module", "module_"},
        {"wire", "wire_"},
        {"a\nb", "a_b"},
        {"string", "string_"},
        {"do", "do_"}, // SystemVerilog
        {"bool", "bool_"},
        {"delete", "delete_"}, // refused by Icarus Verilog, Verilator
        {"String", "String"},
    };
    for (const auto& [name, id] : cases)
        EXPECT_EQ(verilogIdentifier(name), QString::fromUtf8(id)) << name.toStdString();
}

TEST(VerilogIdentifier, LongNamesAreShortenedToUniqueIdentifiers) {
    // A name exactly at the limit is kept whole.
    const QString limit(kMaxVerilogIdentifier, QLatin1Char('a'));
    EXPECT_EQ(verilogIdentifier(limit), limit);

    const QString prefix(3000, QLatin1Char('p'));
    // limit+"a" differs from limit only past the cut, and the prefix names differ only after 3000
    // characters, two of them in non-ASCII letters. Each must still map to its own identifier, the
    // same one on every call, keeping the first 900 characters.
    const QString names[] = {limit + "a", prefix + "1", prefix + "2", prefix + "Ж", prefix + "Ы"};
    QSet<QString> ids;
    for (const QString& name : names) {
        const QString id = verilogIdentifier(name);
        EXPECT_EQ(id.size(), kMaxVerilogIdentifier);
        EXPECT_TRUE(id.startsWith(name.left(900))) << id.left(40).toStdString();
        EXPECT_EQ(id, verilogIdentifier(name)); // the same name, the same identifier
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), qsizetype(std::size(names)));
}

// Names made unique stay within the limit: a "_2" takes the place of the last characters.
TEST(VerilogModule, LongNamesMadeUniqueStayWithinTheLimit) {
    FakeUi ui;
    StandaloneEditor s(ui);
    const QString limit(kMaxVerilogIdentifier, QLatin1Char('a'));
    const QString longer = QString(5000, QLatin1Char('b'));
    placeElement(s, 0, InputType, {.name = limit});
    placeElement(s, 1, InputType, {.name = limit});
    placeElement(s, 2, InputType, {.name = longer});
    placeElement(s, 3, InputType, {.name = longer});
    // The second copy of the limit-length name gets _2 in place of its last two characters instead
    // of growing past the limit. The overlong names are first shortened by verilogIdentifier and
    // then made unique the same way.
    const QString text = QString::fromUtf8(verilogModule(s, QStringLiteral("m")).text);
    const QString expected[] = {
        limit,
        limit.left(kMaxVerilogIdentifier - 2) + "_2",
        verilogIdentifier(longer),
        verilogIdentifier(longer).left(kMaxVerilogIdentifier - 2) + "_2",
    };
    for (const QString& id : expected)
        EXPECT_TRUE(text.contains("  input " + id + ";\n")) << id.right(40).toStdString();
}

TEST(VerilogModule, OneGatePerElementAsTheEvaluationReadsIt) {
    FakeUi ui;
    StandaloneEditor s(ui);
    const int a = placeElement(s, 0, InputType, {.name = "a"});
    const int b = placeElement(s, 1, InputType, {.name = "a"}); // the same name twice
    const int nand = placeElement(s, 2, AndType, {.name = "and", .inputCount = 3});
    const int nor = placeElement(s, 3, OrType, {.name = "G 1"});
    const int lone = placeElement(s, 4, XorType, {.name = "x"});
    placeElement(s, 5, OrType, {.name = "none"}); // nothing connected
    const int idle = placeElement(s, 6, NotType, {.name = "idle"});
    const int y = placeElement(s, 7, OutputType, {.name = "y"});
    const int z = placeElement(s, 8, OutputType, {.name = "z"});
    // Inverted AND and OR come out as the nand and nor primitives.
    s.document.edit(nand).inverted = s.document.edit(nor).inverted = true;
    // With no input wired and its value set, this NOT gate is written as a constant assign of
    // 1'b1. The unconnected OR in slot 5 gets 1'b0 the same way.
    s.document.edit(idle).value = true;
    wire(s, a, nand);
    wire(s, b, nand);
    // This input names an id that no element has, so it is written as the constant 1'b0 operand.
    s.document.edit(nand).inputs[2] = QStringLiteral("no such id");
    wire(s, nand, nor);
    wire(s, idle, nor);
    wire(s, a, lone);
    wire(s, nor, y);
    wire(s, lone, z);

    // Ports list inputs then outputs in slot order, with the second "a" becoming a_2. Gates get
    // wires under their identifiers, a one-input XOR and each output point become buf, and the
    // module name "my circuit" becomes my_circuit.
    const VerilogModule module = verilogModule(s, QStringLiteral("my circuit"));
    EXPECT_FALSE(module.hasLoop);
    EXPECT_EQ(QString::fromUtf8(module.text), "// Written by korvane-cli from a Korvane document.\n"
                                              "module my_circuit(a, a_2, y, z);\n"
                                              "  input a;\n"
                                              "  input a_2;\n"
                                              "  output y;\n"
                                              "  output z;\n"
                                              "  wire and_;\n"
                                              "  wire G_1;\n"
                                              "  wire x;\n"
                                              "  wire none;\n"
                                              "  wire idle;\n"
                                              "  assign idle = 1'b1;\n"
                                              "  nand (and_, a, a_2, 1'b0);\n"
                                              "  nor (G_1, and_, idle);\n"
                                              "  buf (x, a);\n"
                                              "  assign none = 1'b0;\n"
                                              "  buf (y, G_1);\n"
                                              "  buf (z, x);\n"
                                              "endmodule\n");
}

// A NOT gate feeding itself sets hasLoop, yet the gate is still written, reading its own wire.
TEST(VerilogModule, AFeedbackLoopIsReported) {
    FakeUi ui;
    StandaloneEditor s(ui);
    const int gate = placeElement(s, 0, NotType, {.name = "n"});
    wire(s, gate, gate);
    const VerilogModule module = verilogModule(s, QStringLiteral("ring"));
    EXPECT_TRUE(module.hasLoop);
    EXPECT_TRUE(module.text.contains("  not (n, n);\n")) << module.text.constData();
}

} // namespace
} // namespace korvane::cli
