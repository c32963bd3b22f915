/*
 * Holds one table of KindInfo rows with everything known about each element kind, and answers
 * lookups by kind, by the type text of the element table and by binary-document code. Every lookup
 * goes through rows(), so the table is built once on first use. kindOf and kindOfBinaryCode scan
 * only the six known kinds, which keeps the Other row out of both text and code matches. kindText
 * builds an element's label from its row, its input count and its negation flag.
 */
#include "Kinds.h"

namespace korvane {

namespace {
const QString kNone;
const QString kOtherType;

// One row per kind, in the order of ElementKind. Adding a kind adds a row here and its drawing
// in the painter. Built on first use, so that lookups from other files' static data are safe.
const KindInfo* rows() {
    // kindInfo indexes this array by the enum's numeric value, so row k must describe ElementKind
    // k, with Other at index 6.
    static const KindInfo kinds[] = {
        {ElementKind::Input, InputType, InputPrefix, SizeClass::Point, 1, QString(),
         QStringLiteral("Точка входа"), QString(), false, false, false, 0, true, Port::In,
         InputsRead::None, GateOp::Zero, GateOp::Zero, QStringLiteral("Точка входа"),
         QStringLiteral("RadioButton1")},
        {ElementKind::Output, OutputType, OutputPrefix, SizeClass::Point, 2, QString(),
         QStringLiteral("Точка выхода"), QString(), false, false, false, 1, false, Port::Out,
         InputsRead::First, GateOp::Copy, GateOp::Copy, QStringLiteral("Точка выхода"),
         QStringLiteral("RadioButton2")},
        {ElementKind::And, AndType, AndPrefix, SizeClass::Gate, 3, QStringLiteral("&"),
         QStringLiteral("И"), QString(), true, true, false, 2, true, Port::None, InputsRead::Count,
         GateOp::And, GateOp::Nand, QStringLiteral("Конъюнкция (И)"),
         QStringLiteral("RadioButton4")},
        {ElementKind::Or, OrType, OrPrefix, SizeClass::Gate, 4, QStringLiteral("1"),
         QStringLiteral("ИЛИ"), QString(), true, true, false, 2, true, Port::None,
         InputsRead::Count, GateOp::Or, GateOp::Nor, QStringLiteral("Дезъюнкция (ИЛИ)"),
         QStringLiteral("RadioButton3")},
        {ElementKind::Not, NotType, NotPrefix, SizeClass::Gate, 5, QString(), QStringLiteral("НЕ"),
         QString(), false, false, true, 1, true, Port::None, InputsRead::First, GateOp::Not,
         GateOp::Not, QStringLiteral("Инверсия (НЕ)"), QStringLiteral("RadioButton5")},
        {ElementKind::Xor, XorType, XorPrefix, SizeClass::Gate, 6, QStringLiteral("=1"),
         QStringLiteral("ИСКЛ. ИЛИ"), QStringLiteral("\n(Сложение по модулю два)"), true, false,
         false, 2, true, Port::None, InputsRead::Count, GateOp::Xor, GateOp::Xor,
         QStringLiteral("Сумма по модулю 2"), QStringLiteral("RadioButton6")},
        // A text that names no kind: drawn as nothing, never evaluated, saved as an input point
        // in a binary document and with the gate size in a text one.
        {ElementKind::Other, kOtherType, kNone, SizeClass::Gate, 1, QString(), QString(), QString(),
         false, false, false, 0, true, Port::None, InputsRead::None, GateOp::Zero, GateOp::Zero,
         QString(), QString()},
    };
    return kinds;
}
} // namespace

ElementKind kindOf(const QString& type) {
    // The Other row is never compared, and the comparison is exact, so any text that is not one of
    // the six identifiers gives Other; "andtype", for example, gives Other.
    for (const ElementKind kind : kKnownKinds)
        if (type == rows()[int(kind)].type)
            return kind;
    return ElementKind::Other;
}

const KindInfo& kindInfo(ElementKind kind) {
    return rows()[int(kind)];
}

const KindInfo& kindInfo(const QString& type) {
    return kindInfo(kindOf(type));
}

// Codes 1 to 6 find their kind. Code 0 or 7 falls back to the input point row. The Other row's
// code 1 is never reached because it is not scanned.
const KindInfo& kindOfBinaryCode(std::int32_t code) {
    for (const ElementKind kind : kKnownKinds)
        if (rows()[int(kind)].binaryCode == code)
            return rows()[int(kind)];
    return kindInfo(ElementKind::Input);
}

bool isKnownKind(const QString& type) {
    return kindOf(type) != ElementKind::Other;
}

bool isPointKind(const QString& type) {
    return kindInfo(type).isPoint();
}

// Only an input point has Port::In, so an output point shows its computed value, as every gate
// does.
bool levelOf(const elProp& e) {
    return kindInfo(e.type).port == Port::In ? e.active : e.value;
}

QString kindText(const KindInfo& k, int inputCount, bool inverted) {
    // A point's label is its title alone, whatever its count or negation.
    if (k.isPoint())
        return k.title;
    // And with count 3 and inverted gives "3-И-НЕ". Not takes no count and no negation, so it
    // gives "НЕ". Xor takes no negation, so Xor with count 2 gives "2-ИСКЛ. ИЛИ" even when
    // inverted.
    QString text = k.takesCount ? QString::number(inputCount) + QLatin1Char('-') : QString();
    if (k.kind == ElementKind::Other)
        return QString();
    text += k.title;
    if (k.takesNegation && inverted)
        text += QStringLiteral("-НЕ");
    return text;
}

} // namespace korvane
