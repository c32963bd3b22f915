/*
 * Tests elementTableJson, which renders an editor's element table as JSON with a format number and
 * an elements list. Each test builds a StandaloneEditor on a FakeUi, places elements with
 * test::placeElement, and then either parses the produced bytes or compares them exactly.
 */
#include "ElementJson.h"
#include "files/SchemeTestSupport.h"
#include "session/StandaloneEditor.h"
#include "support/FakeUi.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace korvane::cli {
namespace {

using test::FakeUi;

// Parses the output of elementTableJson and records a test failure on any parse error. It returns
// the 'elements' array, which Qt gives as empty when the key is absent.
QJsonArray parsedElements(const Editor& s) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(elementTableJson(s), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return doc.object().value("elements").toArray();
}

// Slot 9 is placed and then marked unused, so only slots 3, 7, 12 and 499 may appear, in slot
// order. Names with placeholders, quotes, backslashes, a control character with a line break, and
// Cyrillic must all parse back unchanged.
TEST(ElementTableJson, UsedSlotsInSlotOrderReadBackExactly) {
    FakeUi ui;
    StandaloneEditor s(ui);
    s.session.file.format = 1;
    const QString names[] = {"%1 %2", "a\"b\\c", QString("x") + QChar(0x07) + "\ny", "Выход"};
    test::placeElement(s, 3, InputType, {.name = names[0], .at = {1, 2}});
    test::placeElement(s, 7, AndType, {.name = names[1], .at = {-5, 2147483647}, .inputCount = 20});
    test::placeElement(s, 9, NotType, {.name = QStringLiteral("freed")});
    s.document.edit(9).used = false;
    test::placeElement(s, 12, OutputType, {.name = names[2]});
    test::placeElement(s, 499, OutputType, {.name = names[3]});
    s.document.edit(7).inputs[2] = QStringLiteral("q\"");
    s.document.edit(7).outputs[19] = QStringLiteral("last");

    const QJsonArray elements = parsedElements(s);
    ASSERT_EQ(elements.size(), 4);
    const int expectedSlots[] = {3, 7, 12, 499};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(elements.at(k).toObject().value("slot").toInt(), expectedSlots[k]);
    EXPECT_EQ(elements.at(0).toObject().value("name").toString(), names[0]);
    EXPECT_EQ(elements.at(1).toObject().value("name").toString(), names[1]);
    EXPECT_EQ(elements.at(2).toObject().value("name").toString(), names[2]);
    EXPECT_EQ(elements.at(3).toObject().value("name").toString(), names[3]);

    const QJsonObject gate = elements.at(1).toObject();
    EXPECT_EQ(gate.value("x").toInt(), -5);
    // JSON numbers are doubles, and 2147483647 is the largest int, so the comparison is made as a
    // double.
    EXPECT_EQ(gate.value("y").toDouble(), 2147483647.0);
    // Link lists stop at the last non-empty entry and keep the empty ones before it: setting only
    // input 2 gives three entries, while output 19 gives twenty.
    EXPECT_EQ(gate.value("inputs").toArray(), (QJsonArray{"", "", "q\""}));
    QJsonArray outputs;
    for (int k = 0; k < 19; ++k)
        outputs.append("");
    outputs.append("last");
    EXPECT_EQ(gate.value("outputs").toArray(), outputs);
}

TEST(ElementTableJson, EmptyTableIsAnEmptyList) {
    FakeUi ui;
    StandaloneEditor s(ui);
    s.session.file.format = 2;
    // The exact bytes: an empty array still spans two lines, and the keys come out in alphabetical
    // order with four-space indents.
    EXPECT_EQ(elementTableJson(s), "{\n    \"elements\": [\n    ],\n    \"format\": 2\n}\n");
}

TEST(ElementTableJson, TextThatUtf8CannotCarryIsEscaped) {
    FakeUi ui;
    StandaloneEditor s(ui);
    test::placeElement(s, 0, InputType, {.name = QString(QChar(0xD800)) + QChar(0x01)});
    EXPECT_TRUE(elementTableJson(s).contains("\"name\": \"\\ud800\\u0001\""))
        << elementTableJson(s).constData();
}

} // namespace
} // namespace korvane::cli
