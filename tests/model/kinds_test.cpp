/*
 * Checks that every element kind is described once in the kind table and that adding, saving,
 * reading, evaluation, labelling and pasting all follow it. The expected facts are written out by
 * hand in kindRows. The tests match those rows against kindInfo, kindOf and kindOfBinaryCode. They
 * then drive StandaloneEditor through wizard adds, both scheme writers and readers,
 * CalculateSignals, and the label, balloon and clipboard helpers.
 */
#include "edit/Clipboard.h"
#include "edit/Connections.h"
#include "edit/Rename.h"
#include "files/BinarySchemeReader.h"
#include "files/BinarySchemeWriter.h"
#include "files/TextSchemeReader.h"
#include "files/TextSchemeWriter.h"
#include "model/AddElements.h"
#include "model/Kinds.h"
#include "session/StandaloneEditor.h"
#include "support/FakeUi.h"
#include "view/Evaluation.h"
#include "view/Hover.h"

#include <gtest/gtest.h>

using namespace korvane;

namespace {

// What the program does with each kind, written out by hand: the kind table must produce it.
struct KindRow {
    ElementKind kind;
    QString type, prefix;
    // The kind's code in the binary scheme format, 1 to 6 in row order.
    int binaryCode;
    int height; // at 100 %; every element is 25 pixels wide
    // The input count used by a direct add command, and by the wizard for kinds without
    // takesCount.
    int defaultCount;
    // takesCount and takesNegation say whether the wizard's count and negation reach the element
    // at all.
    bool hasOutput, takesCount, takesNegation;
};

// The rows are in ElementKind order; indexing with std::size_t(kind) relies on this.
const std::vector<KindRow>& kindRows() {
    static const std::vector<KindRow> rows = {
        {ElementKind::Input, "InputType", "InputPoint", 1, 25, 0, true, false, false},
        {ElementKind::Output, "OutputType", "OutputPoint", 2, 25, 1, false, false, false},
        {ElementKind::And, "AndType", "AndElement", 3, 40, 2, true, true, true},
        {ElementKind::Or, "OrType", "OrElement", 4, 40, 2, true, true, true},
        {ElementKind::Not, "NotType", "NotElement", 5, 40, 1, true, false, false},
        {ElementKind::Xor, "XorType", "XorElement", 6, 40, 2, true, true, false},
    };
    return rows;
}

struct Kinds : ::testing::Test {
    test::FakeUi ui;
    StandaloneEditor s{ui};

    // Adds an element of `row`'s kind as the wizard hands it over.
    int addThroughWizard(const KindRow& row, int count, bool inverted) {
        // Mirrors the wizard, dropping count and negation for kinds that do not take them. The
        // lambda captures row, count and inverted by reference, so it must run inside
        // addFromWizard while they are still alive.
        ui.wizard = [&] {
            elProp w;
            const KindInfo& k = kindInfo(row.type);
            w.type = k.type;
            w.name = k.prefix;
            w.inputCount = k.takesCount ? count : k.defaultCount;
            w.hasOutput = k.hasOutput;
            w.inverted = k.takesNegation && inverted;
            return w;
        };
        return addFromWizard(s);
    }
};

} // namespace

TEST_F(Kinds, TheTableDescribesEveryKindOnce) {
    // kKnownKinds must hold exactly one entry per hand-written row.
    ASSERT_EQ(std::size(kKnownKinds), kindRows().size());
    for (const KindRow& row : kindRows()) {
        const KindInfo& k = kindInfo(row.kind);
        EXPECT_EQ(k.kind, row.kind);
        EXPECT_EQ(kindOf(row.type), row.kind) << row.type.toStdString();
        // Lookup by type and by binary code must return the same table entry, compared by address.
        EXPECT_EQ(&kindInfo(row.type), &k);
        EXPECT_EQ(&kindOfBinaryCode(row.binaryCode), &k);
        EXPECT_TRUE(isKnownKind(row.type));
        // The identifiers are exact, case-sensitive text.
        EXPECT_EQ(kindOf(row.type.toLower()), ElementKind::Other);
        EXPECT_EQ(kindOf(row.type + QLatin1Char(' ')), ElementKind::Other);
        // Only the kinds that take a negation have a negated rule.
        EXPECT_EQ(k.op != k.negatedOp, row.takesNegation) << row.type.toStdString();
    }
    for (const QString& other : {QString(), QStringLiteral("NandType"), QStringLiteral("Type")})
        EXPECT_EQ(kindOf(other), ElementKind::Other);
    // Binary codes outside 1 to 6 fall back to the input point entry.
    for (const int code : {0, 7, -1, 1000})
        EXPECT_EQ(kindOfBinaryCode(code).kind, ElementKind::Input) << code;
}

TEST_F(Kinds, EachKindIsAddedNamedAndSizedByItsRow) {
    int slot = 0;
    for (const KindRow& row : kindRows()) {
        // Count 7 and negation ask for the most a wizard can; the row decides which of them the
        // element keeps.
        ASSERT_EQ(addThroughWizard(row, 7, true), slot);
        const elProp& e = s.elements[slot];
        EXPECT_EQ(e.type, row.type);
        EXPECT_EQ(e.name, row.prefix + QStringLiteral("1"));
        EXPECT_EQ(e.width, 25);
        EXPECT_EQ(e.height, row.height) << row.type.toStdString();
        EXPECT_EQ(e.inputCount, row.takesCount ? 7 : row.defaultCount);
        EXPECT_EQ(e.hasOutput, row.hasOutput);
        EXPECT_EQ(e.inverted, row.takesNegation);
        EXPECT_EQ(s.session.elementSize(row.type, false), row.height);
        ++slot;
    }
    // An unknown kind takes the gate size.
    EXPECT_EQ(s.session.elementSize(QStringLiteral("FooType"), false), 40);
    // The direct commands add the default counts.
    const struct {
        AddKind command;
        ElementKind kind;
    } commands[] = {{AddKind::Input, ElementKind::Input},
                    {AddKind::Output, ElementKind::Output},
                    {AddKind::And2, ElementKind::And},
                    {AddKind::Or2, ElementKind::Or},
                    {AddKind::Not, ElementKind::Not}};
    for (const auto& c : commands) {
        const int added = addElement(s, c.command);
        ASSERT_GE(added, 0);
        // This index is only valid while kindRows stays in ElementKind order.
        const KindRow& row = kindRows()[std::size_t(c.kind)];
        EXPECT_EQ(s.elements[added].type, row.type);
        // The suffix is 2 because the wizard loop has already added the first element of each
        // kind.
        EXPECT_EQ(s.elements[added].name, row.prefix + QStringLiteral("2"));
        EXPECT_EQ(s.elements[added].inputCount, row.defaultCount);
        EXPECT_EQ(s.elements[added].height, row.height);
    }
}

TEST_F(Kinds, EachKindIsSavedAndReadBackInBothFormats) {
    std::array<elProp, kMaxElements> table;
    int slot = 0;
    for (const KindRow& row : kindRows()) {
        elProp& e = table[std::size_t(slot)];
        e.used = true;
        e.type = row.type;
        e.name = row.prefix;
        e.id = QString::number(slot);
        e.height = 999; // the text document writes the kind's size, not the element's
        ++slot;
    }
    // The slot after the known kinds holds a type that is not in the table.
    elProp& unknown = table[std::size_t(slot)];
    unknown.used = true;
    unknown.type = QStringLiteral("FooType");
    unknown.id = QStringLiteral("foo");

    const QString text = QString::fromLatin1(writeTextScheme(table));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 2 + int(kindRows().size()) + 1);
    for (std::size_t k = 0; k < kindRows().size(); ++k) {
        const KindRow& row = kindRows()[k];
        // Fields are tagged by hex keys: 0x3 carries the type, 0x7 the width and 0x8 the height.
        // The height is taken from the kind, so 999 never appears.
        EXPECT_TRUE(lines[int(k) + 1].contains(QStringLiteral(";0x3:%1;").arg(row.type)));
        EXPECT_TRUE(lines[int(k) + 1].contains(QStringLiteral(";0x7:25;0x8:%1;").arg(row.height)))
            << lines[int(k) + 1].toStdString();
    }
    // The unknown kind is written with the gate height 40.
    EXPECT_TRUE(lines[int(kindRows().size()) + 1].contains(QStringLiteral(";0x8:40;")));

    test::FakeUi readerUi;
    StandaloneEditor fromText{readerUi};
    ASSERT_TRUE(readTextScheme(fromText, writeTextScheme(table)));
    StandaloneEditor fromBinary{readerUi};
    ASSERT_EQ(readBinaryScheme(fromBinary, writeBinaryScheme(table)), BinaryRead::Loaded);
    for (std::size_t k = 0; k < kindRows().size(); ++k) {
        EXPECT_EQ(fromText.elements[k].type, kindRows()[k].type);
        EXPECT_EQ(fromBinary.elements[k].type, kindRows()[k].type);
    }
    // The unknown kind survives the text document and reads as an input point from the
    // binary one.
    EXPECT_EQ(fromText.elements[kindRows().size()].type, "FooType");
    EXPECT_EQ(fromBinary.elements[kindRows().size()].type, "InputType");
}

TEST_F(Kinds, EachKindEvaluatesByItsRule) {
    // Two input points drive entries 0 and 1 of the element under test in slot 2.
    struct Case {
        ElementKind kind;
        bool inverted;
        const char* levels; // the element's level for the inputs 00, 01, 10, 11
    };
    // Output copies entry 0 and Not inverts it, so only the first input matters, and negation
    // changes neither of them nor Xor. And and Or flip when negated.
    const Case cases[] = {
        {ElementKind::Output, false, "0011"}, {ElementKind::Output, true, "0011"},
        {ElementKind::Not, false, "1100"},    {ElementKind::Not, true, "1100"},
        {ElementKind::And, false, "0001"},    {ElementKind::And, true, "1110"},
        {ElementKind::Or, false, "0111"},     {ElementKind::Or, true, "1000"},
        {ElementKind::Xor, false, "0110"},    {ElementKind::Xor, true, "0110"},
    };
    for (const Case& c : cases) {
        for (int row = 0; row < 4; ++row) {
            // Each row uses a fresh editor, so no level from an earlier evaluation carries over.
            StandaloneEditor t{ui};
            for (int k = 0; k < 3; ++k) {
                elProp& e = t.document.edit(k);
                e.used = true;
                e.id = QStringLiteral("id%1").arg(k);
                e.type = k < 2 ? InputType : kindInfo(c.kind).type;
            }
            // Bit 1 of row drives entry 0 and bit 0 drives entry 1, matching the 00, 01, 10, 11
            // order of levels.
            t.document.edit(0).active = (row & 2) != 0;
            t.document.edit(1).active = (row & 1) != 0;
            elProp& e = t.document.edit(2);
            e.inputCount = 2;
            e.inverted = c.inverted;
            e.inputs[0] = QStringLiteral("id0");
            e.inputs[1] = QStringLiteral("id1");
            CalculateSignals(t);
            EXPECT_EQ(GetValueById(t, QStringLiteral("id2")), c.levels[row] == '1')
                << kindInfo(c.kind).type.toStdString() << " inverted " << c.inverted << " row "
                << row;
        }
    }
    // An input point shows its switch, an unknown kind keeps its level.
    StandaloneEditor t{ui};
    t.document.edit(0).used = t.document.edit(1).used = true;
    t.document.edit(0).id = "a";
    t.document.edit(0).type = InputType;
    t.document.edit(0).active = true;
    t.document.edit(1).id = "b";
    t.document.edit(1).type = "FooType";
    t.document.edit(1).value = true;
    // The unknown kind's input names an id that no element has, yet its stored level is kept.
    t.document.edit(1).inputs[0] = QStringLiteral("zero");
    CalculateSignals(t);
    EXPECT_TRUE(GetValueById(t, QStringLiteral("a")));
    EXPECT_TRUE(GetValueById(t, QStringLiteral("b")));
}

TEST_F(Kinds, EachKindIsNamedInTheListsTheBalloonAndTheProperties) {
    struct Case {
        QString type;
        const char* label;      // connection lists, 3 inputs, negated
        const char* balloon;    // first lines of the balloon
        const char* properties; // the properties dialog's kind
    };
    // A negated element with three inputs shows the 3- count and the negation suffix only for And
    // and Or. Not drops the count in the list and the balloon but keeps it in the properties, and
    // an unknown type gets empty names.
    const Case cases[] = {
        {InputType, " (Точка входа)", "Точка входа", "Точка входа"},
        {OutputType, " (Точка выхода)", "Точка выхода", "Точка выхода"},
        {AndType, " (3-И-НЕ)", "Элемент 3-И-НЕ", "3-И"},
        {OrType, " (3-ИЛИ-НЕ)", "Элемент 3-ИЛИ-НЕ", "3-ИЛИ"},
        {NotType, " (НЕ)", "Элемент НЕ", "3-НЕ"},
        {XorType, " (3-ИСКЛ. ИЛИ)", "Элемент 3-ИСКЛ. ИЛИ\n(Сложение по модулю два)", "3-ИСКЛ. ИЛИ"},
        {QStringLiteral("FooType"), " ()", "", "3-"},
    };
    for (const Case& c : cases) {
        elProp& e = s.document.edit(0);
        e.used = true;
        e.type = c.type;
        e.inputCount = 3;
        e.inverted = true;
        EXPECT_EQ(KindLabel(s, 0), QString::fromUtf8(c.label));
        // Every balloon ends with the value line of an element whose value is false.
        EXPECT_EQ(balloonDescription(e), QString::fromUtf8(c.balloon) + "\nЗначение: 0\n");
        EXPECT_EQ(propertiesKindText(e), QString::fromUtf8(c.properties));
    }
}

TEST_F(Kinds, PastedFlagsAndCountsFollowTheKind) {
    for (const KindRow& row : kindRows()) {
        // Clipboard items are the marker, name, type, input count and a four-digit field; with
        // count 0 only an input point parses.
        const QStringList items = {kClipboardMarker, "n", row.type, "0", "1111"};
        const auto pasted = parsePastedElement(items);
        // Only an input point goes without inputs.
        ASSERT_EQ(pasted.has_value(), row.kind == ElementKind::Input) << row.type.toStdString();
        const auto withOne = parsePastedElement({kClipboardMarker, "n", row.type, "1", "1111"});
        ASSERT_TRUE(withOne);
        EXPECT_EQ(withOne->hasOutput, row.hasOutput);
        // active is set only for input points, and inverted only for kinds that take negation,
        // whatever the pasted field holds.
        EXPECT_EQ(withOne->active, row.kind == ElementKind::Input);
        EXPECT_EQ(withOne->inverted, row.takesNegation);
        EXPECT_TRUE(withOne->value);
    }
    // An unknown type is refused even with one input.
    EXPECT_FALSE(parsePastedElement({kClipboardMarker, "n", "FooType", "1", "1111"}));
}
