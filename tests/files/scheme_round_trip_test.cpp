#include "SchemeTestSupport.h"
#include "files/DocumentCommands.h"
#include "session/StandaloneEditor.h"
#include "support/FakeUi.h"

#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace korvane;
using namespace korvane::test;

namespace {

struct Format {
    const char* name;
    int filterIndex;
    const char* file;
    int fileFormat;
};

class RoundTrip : public ::testing::TestWithParam<Format> {
protected:
    QTemporaryDir dir;
    FakeUi ui;
    StandaloneEditor s{ui};

    QString path() const { return dir.filePath(QString::fromLatin1(GetParam().file)); }

    // Save as, then open the file again; the question before opening is answered No.
    void saveAndReopen() {
        ui.saveChoices.push_back(FileChoice{path(), GetParam().filterIndex});
        saveDocumentAs(s);
        ASSERT_EQ(s.session.file.name, path());
        ui.answers.push_back(Answer::No);
        ui.openChoices.push_back(FileChoice{path(), 1});
        openDocument(s);
        ASSERT_EQ(s.session.file.name, path()) << ui.lastText().toStdString();
    }
};

// Every field a file keeps survives; the ids become the element's ordinal among the used
// elements, the references follow them, and the elements land in the first slots.
TEST_P(RoundTrip, WiredCircuitWithCyrillicNamesComesBackRenumberedInSlotOrder) {
    buildWiredCircuit(s);
    std::vector<elProp> before;
    QHash<QString, QString> newId;
    for (const elProp& e : s.elements) {
        if (!e.used)
            continue;
        newId.insert(e.id, QString::number(before.size()));
        before.push_back(e);
    }
    s.history.push(AddRecord{0, {}});

    saveAndReopen();

    EXPECT_EQ(s.session.file.format, GetParam().fileFormat);
    EXPECT_EQ(s.history.position(), 0);
    EXPECT_EQ(s.history.size(), 0);
    ASSERT_EQ(s.document.usedCount(), int(before.size()));
    for (std::size_t k = 0; k < before.size(); ++k) {
        SCOPED_TRACE(before[k].name.toStdString());
        elProp expected = before[k];
        expected.id = newId.value(expected.id);
        for (QString& ref : expected.inputs)
            ref = newId.value(ref);
        for (QString& ref : expected.outputs)
            ref = newId.value(ref);
        EXPECT_EQ(s.elements[k], expected);
    }
}

// A reference to an element that is not in use has no index in the file; it is left out
// and the remaining references close up.
TEST_P(RoundTrip, ReferenceToAnElementNotInUseIsLeftOut) {
    const int a = placeElement(s, 0, InputType, {.name = "a"});
    const int g = placeElement(s, 1, AndType, {.name = "g", .at = {50, 0}});
    s.document.edit(std::size_t(g)).inputs[0] = "no-such-element";
    s.document.edit(std::size_t(g)).inputs[1] = s.elements[std::size_t(a)].id;
    s.document.edit(std::size_t(a)).outputs[0] = s.elements[std::size_t(g)].id;
    s.document.edit(std::size_t(a)).outputs[1] = s.elements[std::size_t(a)].id + "x";

    saveAndReopen();

    EXPECT_EQ(s.elements[1].inputs[0], "0");
    EXPECT_EQ(s.elements[1].inputs[1], "");
    EXPECT_EQ(s.elements[0].outputs[0], "1");
    EXPECT_EQ(s.elements[0].outputs[1], "");
}

// Input slot positions are not kept: a free input before a driven one closes up.
TEST_P(RoundTrip, FreeInputBeforeADrivenOneClosesUp) {
    const int x = placeElement(s, 0, InputType, {.name = "x"});
    const int g = placeElement(s, 1, AndType, {.name = "g", .at = {50, 0}});
    s.document.edit(std::size_t(g)).inputs[1] = s.elements[std::size_t(x)].id;
    s.document.edit(std::size_t(x)).outputs[0] = s.elements[std::size_t(g)].id;

    saveAndReopen();

    EXPECT_EQ(s.elements[1].inputs[0], "0");
    EXPECT_EQ(s.elements[1].inputs[1], "");
}

// A character the code page lacks: the text file keeps it (in UTF-8 with a byte-order mark);
// the binary file has no way to and refuses the document rather than change the name.
TEST_P(RoundTrip, CharacterOutsideTheCodePageIsKeptOrRefused) {
    const QString name = QString::fromUtf8("中a\xF0\x9F\x98\x80");
    placeElement(s, 0, InputType, {.name = name});
    if (GetParam().fileFormat == 2) {
        saveAndReopen();
        EXPECT_EQ(s.elements[0].name, name);
        return;
    }
    ui.saveChoices.push_back(FileChoice{path(), GetParam().filterIndex});
    saveDocumentAs(s);
    EXPECT_FALSE(QFile::exists(path()));
    EXPECT_TRUE(s.session.file.name.isEmpty());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].icon, Icon::Warning);
    EXPECT_EQ(ui.shown[0].text,
              QStringLiteral("Имя элемента \"%1\" содержит знаки, которых нет в кодировке "
                             "Windows-1251, и двоичный файл не может их сохранить.\nПереименуйте "
                             "элемент или сохраните схему в текстовом формате (.kvs).")
                  .arg(name));
}

// The binary file stores no size: the loaded elements take the zoomed size of their kind.
// The text file stores 25 and 25 or 40 and gives them back as stored.
TEST_P(RoundTrip, SizesAfterLoadingWhileZoomed) {
    placeElement(s, 0, InputType, {.name = "in"});
    placeElement(s, 1, NotType, {.name = "not", .at = {40, 0}});
    s.session.pointWidth = s.session.pointHeight = s.session.gateWidth = 39;
    s.session.gateHeight = 63;

    saveAndReopen();

    const bool binary = GetParam().fileFormat == 1;
    EXPECT_EQ(s.elements[0].width, binary ? 39 : 25);
    EXPECT_EQ(s.elements[0].height, binary ? 39 : 25);
    EXPECT_EQ(s.elements[1].width, binary ? 39 : 25);
    EXPECT_EQ(s.elements[1].height, binary ? 63 : 40);
}

INSTANTIATE_TEST_SUITE_P(Formats, RoundTrip,
                         ::testing::Values(Format{"Binary", 1, "circuit.kvb", 1},
                                           Format{"Text", 2, "circuit.kvs", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
