#pragma once

#include "ElProp.h"

#include <QString>
#include <cstdint>

namespace korvane {

// Kind identifiers as stored in the table and in both file formats, compared as exact,
// case-sensitive text.
inline const QString InputType = QStringLiteral("InputType");
inline const QString OutputType = QStringLiteral("OutputType");
inline const QString AndType = QStringLiteral("AndType");
inline const QString OrType = QStringLiteral("OrType");
inline const QString NotType = QStringLiteral("NotType");
inline const QString XorType = QStringLiteral("XorType");

// Name prefixes of generated names.
inline const QString InputPrefix = QStringLiteral("InputPoint");
inline const QString OutputPrefix = QStringLiteral("OutputPoint");
inline const QString AndPrefix = QStringLiteral("AndElement");
inline const QString OrPrefix = QStringLiteral("OrElement");
inline const QString NotPrefix = QStringLiteral("NotElement");
inline const QString XorPrefix = QStringLiteral("XorElement");

// Every known kind, and Other for a text that names none (a damaged or foreign document).
enum class ElementKind : std::uint8_t { Input, Output, And, Or, Not, Xor, Other };

// What a gate computes from the levels of its drivers. Negation is folded into Nand and Nor;
// a gate that reads its input count and has nothing connected computes Zero.
enum class GateOp : std::uint8_t { Copy, Not, And, Nand, Or, Nor, Xor, Zero };

// Points are 25 by 25 pixels at 100 %, gates 25 by 40.
enum class SizeClass : std::uint8_t { Point, Gate };

// The circuit's ports: an input point's level is its switch, an output point shows a level.
enum class Port : std::uint8_t { None, In, Out };

// Which input entries the evaluation reads.
enum class InputsRead : std::uint8_t {
    None,  // a source: its level is its switch (`active`)
    First, // entry 0 only; with nothing there the element keeps its level
    Count, // entries 0 to `inputCount` - 1; with nothing connected the level is 0
};

// Everything the program knows about one kind, apart from its drawing.
struct KindInfo {
    ElementKind kind;
    QString type;   // the identifier
    QString prefix; // generated names: prefix + number
    SizeClass size;
    std::int32_t binaryCode; // the kind's number in a binary document
    QString symbol;          // drawn inside a gate's outline
    // The kind in messages: the whole text for a point ("Точка входа"), the operation of a
    // gate ("И"), put after its input count and before "-НЕ".
    QString title;
    QString balloonNote;       // a line the hover balloon adds after the title
    bool takesCount;           // the input count is chosen (wizard) and shown in labels
    bool takesNegation;        // `inverted` applies
    bool negatedOutput;        // negates without `inverted`: drawn with the negation circle always
    std::int32_t defaultCount; // inputs of a new element when no count is chosen
    bool hasOutput;            // it can drive other elements
    Port port;
    InputsRead reads;
    GateOp op;        // the evaluation rule when some entry it reads is connected
    GateOp negatedOp; // the same with `inverted` set (for kinds that take a negation)
    // The element wizard's radio button for the kind: its caption and objectName. The wizard
    // sets the buttons out in two columns, in the order of kKnownKinds.
    QString wizardCaption;
    QString wizardButton;

    bool isPoint() const { return size == SizeClass::Point; }
};

// The kind a table's `type` text names; Other for any other text.
ElementKind kindOf(const QString& type);
const KindInfo& kindInfo(ElementKind kind);
const KindInfo& kindInfo(const QString& type);
// The kind stored under `code` in a binary document; every unknown code reads as an input
// point.
const KindInfo& kindOfBinaryCode(std::int32_t code);

// The six kinds in the order of their binary codes.
inline constexpr ElementKind kKnownKinds[] = {ElementKind::Input, ElementKind::Output,
                                              ElementKind::And,   ElementKind::Or,
                                              ElementKind::Not,   ElementKind::Xor};

// True for one of the six kind identifiers.
bool isKnownKind(const QString& type);
// Input and output points take the point size, every other kind (and an unknown one) the gate
// size.
bool isPointKind(const QString& type);

// The level an element shows and drives: its switch for an input point, else its computed
// value.
bool levelOf(const elProp& e);

// The kind of an element as the connection lists and the balloon name it: the title of a
// point ("Точка входа"), else the input count when the kind takes one, the title and "-НЕ"
// when negated ("2-И-НЕ", "НЕ"). Empty for an unknown kind.
QString kindText(const KindInfo& k, int inputCount, bool inverted);

} // namespace korvane
