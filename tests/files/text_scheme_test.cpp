/*
 * Checks that the text scheme reader turns byte input into the expected elements, messages and
 * result, and that the writer reproduces the fixture bytes. Each Case in the table runs through
 * loadSchemeData on a fresh editor. The reader's questions take its queued answers in order. The
 * shown texts, used count, format and history position are then compared, and the case's own check
 * runs last. Further tests parse version lines with textVersionNumber, show that a reused slot
 * starts empty, compare saved files with fixtures byte for byte, and confirm that names the format
 * cannot carry are refused before any file appears.
 */
#include "SmallCircuit.h"
#include "files/SchemeFile.h"
#include "files/TextSchemeReader.h"
#include "files/TextSchemeWriter.h"
#include "platform/os/Cp1251.h"
#include "session/StandaloneEditor.h"
#include "support/FakeUi.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace korvane;
using namespace korvane::test;

namespace {

// Expected texts, compared whole: kDamaged for a malformed file, kFull when lines outnumber the
// slots, kQuestion when no usable version is found, and kNewer when the version is above 1.
const QString kDamaged = QStringLiteral("Ошибка! Поврежденный файл.");
const QString kFull = QStringLiteral("Ошибка. Нет больше места.");
const QString kQuestion = QStringLiteral("Нет информации о версии файла.\nВозможно он поврежден "
                                         "или имеет неверный формат.\nПопытаться открыть его?");
const QString kNewer = QStringLiteral("Версия файла выше, чем ожидалось.\nОбновите программу.");

// Windows-1251 bytes of text given in UTF-8 source, the form the program itself writes without a
// mark.
QByteArray ansi(const char* utf8) {
    return toCp1251(QString::fromUtf8(utf8)); // Qt has no named Windows-1251 on every platform
}

// The byte-order mark is passed as raw bytes and put before text encoded in the matching encoding,
// so each marked variant is built from one source string.
QByteArray withBom(const char* bom, QStringConverter::Encoding encoding, const char* utf8) {
    QStringEncoder e(encoding);
    return QByteArray(bom) + QByteArray(e.encode(QString::fromUtf8(utf8)));
}

struct Case {
    const char* name;
    QByteArray data;
    bool loaded;
    // Compared with every text FakeUi showed, in the order shown.
    std::vector<QString> shown; // messages and questions, in order
    // Queued into the fake UI; each question the reader asks takes the next answer.
    std::vector<Answer> answers;
    // Expected count of used elements after the load, whether it succeeded or failed; a failed
    // load may keep what it placed before failing.
    int used;
    // Defaults to no extra check.
    std::function<void(const Editor&)> check = [](const Editor&) {};
};

// Elements named by their line: the check looks at names.
std::vector<QString> usedNames(const Editor& s) {
    // Names in slot order, skipping unused slots.
    std::vector<QString> names;
    for (const elProp& e : s.elements)
        if (e.used)
            names.push_back(e.name);
    return names;
}

std::vector<Case> cases() {
    // One complete input element line without a line break, appended after a version line.
    const char* a = "0x1:A;0x2:0;0x3:InputType;";
    // An AndType line with the given name and id, ending in CRLF, e.g. line("B", 1) gives
    // "0x1:B;0x2:1;0x3:AndType;\r\n".
    auto line = [](const char* name, int id) {
        return QStringLiteral("0x1:%1;0x2:%2;0x3:AndType;\r\n").arg(name).arg(id).toLatin1();
    };
    QByteArray fullTable = "@Ver:1;\r\n";
    // 501 element lines: the MoreLinesThanSlots case expects 500 of them placed and then kFull for
    // the one that has no slot.
    for (int k = 0; k < 501; ++k)
        fullTable += line("e", k);
    // Builds a check that compares the used names, in slot order, with the expected list.
    auto onlyNames = [](std::vector<QString> expected) {
        return [expected](const Editor& s) { EXPECT_EQ(usedNames(s), expected); };
    };

    return {
        {"NoVersionLineLoadsEmpty", QByteArray("!<KVSF>\r\n") + a + "\r\n", true, {}, {}, 0},
        {"LinesBeforeTheVersionLineAreIgnored",
         QByteArray("0x1:B;0x2:5;0x3:OrType;\r\n@Ver:1;\r\n") + a,
         true,
         {},
         {},
         1,
         onlyNames({"A"})},
        {"SecondVersionLineEmptiesTheTable",
         "@Ver:1;\r\n" + line("B", 1) + "@Ver:1;\r\n" + line("C", 2),
         true,
         {},
         {},
         1,
         onlyNames({"C"})},
        {"BlanksAroundTheVersionNumber", QByteArray("@Ver: 1 ;\n") + a, true, {}, {}, 1},
        {"NegativeVersionIsAccepted", QByteArray("@Ver:-3;\n") + a, true, {}, {}, 1},
        {"VersionAbcAsksAndYesOpens",
         QByteArray("@Ver:abc;\n") + a,
         true,
         {kQuestion},
         {Answer::Yes},
         1},
        {"VersionAbcAsksAndNoAbandons",
         QByteArray("@Ver:abc;\n") + a,
         false,
         {kQuestion},
         {Answer::No},
         0},
        {"VersionWithoutColonAsks", QByteArray("@Ver;\n") + a, false, {kQuestion}, {Answer::No}, 0},
        {"NoAfterAnAcceptedVersionKeepsWhatWasPlaced",
         "@Ver:1;\r\n" + line("B", 1) + "@Ver:0;\r\n" + line("C", 2),
         false,
         {kQuestion},
         {Answer::No},
         1,
         onlyNames({"B"})},
        {"NewerVersionWarnsAndKeepsNothingAfterIt",
         "@Ver:1;\r\n" + line("B", 1) + "@Ver:2;\r\n" + line("C", 2),
         true,
         {kNewer},
         {},
         1,
         onlyNames({"B"})},
        {"PairsInAnyOrderAndUnknownKeys",
         "@Ver:1;\r\n0x20:zz;0x3:XorType;0x5:7;0x1:Q;0x4:3;0x2:9;0x11:1;",
         true,
         {},
         {},
         1,
         [](const Editor& s) {
             // Keys are taken in any order and the unknown 0x20 is skipped: 0x1 gives the name,
             // 0x2 the id, 0x3 the kind, 0x4 the input count, 0x5 x and 0x11 the output flag.
             const elProp& e = s.document.edit(0);
             EXPECT_EQ(e.name, "Q");
             EXPECT_EQ(e.id, "9");
             EXPECT_EQ(e.type, "XorType");
             EXPECT_EQ(e.inputCount, 3);
             EXPECT_EQ(e.x, 7);
             EXPECT_TRUE(e.hasOutput);
         }},
        {"EmptyPieceLeavesItsInputEmpty",
         QByteArray("@Ver:1;\r\n") + a + "0x12:3..5.;",
         true,
         {},
         {},
         1,
         [](const Editor& s) {
             // "3..5." splits at each dot into "3", "" and "5"; the empty piece between the two
             // dots stays as an empty input in its place.
             EXPECT_EQ(s.elements[0].inputs, (LinkList{"3", "", "5"}));
         }},
        {"TextAfterTheLastDotIsIgnored",
         QByteArray("@Ver:1;\r\n") + a + "0x13:3.5;",
         true,
         {},
         {},
         1,
         [](const Editor& s) { EXPECT_EQ(s.elements[0].outputs, (LinkList{"3"})); }},
        {"TwentyPiecesFit",
         QByteArray("@Ver:1;\r\n") + a + "0x12:" + QByteArray("1.").repeated(20) + ";",
         true,
         {},
         {},
         1,
         [](const Editor& s) { EXPECT_EQ(s.elements[0].inputs[19], "1"); }},
        {"TwentyOnePiecesAreDamage",
         QByteArray("@Ver:1;\r\n") + a + "0x13:" + QByteArray(".").repeated(21) + ";",
         false,
         {kDamaged},
         {},
         0},
        {"FlagOtherThanOneClears",
         QByteArray("@Ver:1;\r\n") + a + "0x9:yes;0x10:1 ;0x11:1;",
         true,
         {},
         {},
         1,
         [](const Editor& s) {
             // "yes" and "1 " with a trailing blank both leave their flag false; only exactly "1"
             // sets hasOutput.
             EXPECT_FALSE(s.elements[0].active);
             EXPECT_FALSE(s.elements[0].inverted);
             EXPECT_TRUE(s.elements[0].hasOutput);
         }},
        {"NumberThatIsNotAnIntegerIsZero",
         QByteArray("@Ver:1;\r\n") + a + "0x4:abc;0x5: 4;0x6:-12;0x7:99999999999;0x8:40;",
         true,
         {},
         {},
         1,
         [](const Editor& s) {
             // Non-integers become 0: "abc", " 4" with its leading blank, and 99999999999, which
             // does not fit an int; "-12" and "40" are read as written.
             const elProp& e = s.document.edit(0);
             EXPECT_EQ(e.inputCount, 0);
             EXPECT_EQ(e.x, 0);
             EXPECT_EQ(e.y, -12);
             EXPECT_EQ(e.width, 0);
             EXPECT_EQ(e.height, 40);
         }},
        {"DuplicateIdIsDamage",
         "@Ver:1;\r\n" + line("B", 4) + line("C", 4) + line("D", 5),
         false,
         {kDamaged},
         {},
         1,
         onlyNames({"B"})},
        {"IdOfAnEmptiedTableIsFreeAgain",
         "@Ver:1;\r\n" + line("B", 4) + "@Ver:1;\r\n" + line("C", 4) + line("D", 5),
         true,
         {},
         {},
         2,
         onlyNames({"C", "D"})},
        {"LineWithoutKindPlacesNothing",
         "@Ver:1;\r\n0x1:B;0x2:1;\r\n" + line("C", 2),
         true,
         {},
         {},
         1,
         [](const Editor& s) {
             // The kindless line B places nothing, so C takes slot 0 rather than slot 1.
             EXPECT_EQ(usedNames(s), std::vector<QString>{"C"});
             EXPECT_TRUE(s.elements[0].used);
         }},
        {"ValueWithoutItsSemicolonIsDropped",
         QByteArray("@Ver:1;\r\n") + a + "0x5:12",
         true,
         {},
         {},
         1,
         [](const Editor& s) { EXPECT_EQ(s.elements[0].x, 0); }},
        {"ColonInsideANameSurvives",
         "@Ver:1;\r\n0x1:a:b;0x3:OrType;",
         true,
         {},
         {},
         1,
         onlyNames({"a:b"})},
        {"SemicolonInsideANameLosesTheNextPair",
         "@Ver:1;\r\n0x1:a;b;0x2:7;0x3:OrType;",
         true,
         {},
         {},
         1,
         [](const Editor& s) {
             // The name stops at the first ";", and the leftover "b" spoils the pair after it, so
             // id 7 is lost and the id stays empty.
             EXPECT_EQ(s.elements[0].name, "a");
             EXPECT_EQ(s.elements[0].id, "");
         }},
        {"LineIsTrimmedButValuesAreNot",
         "@Ver:1;\r\n \t 0x1: a ;0x3:OrType; \t",
         true,
         {},
         {},
         1,
         onlyNames({" a "})},
        {"LoneCarriageReturnsAndLineFeeds",
         "!<KVSF>\r@Ver:1;\r" + line("B", 1).chopped(2) + "\n" + line("C", 2).chopped(2),
         true,
         {},
         {},
         2,
         onlyNames({"B", "C"})},
        {"AnsiCyrillic",
         "@Ver:1;\r\n" + ansi("0x1:Вход;0x3:InputType;"),
         true,
         {},
         {},
         1,
         onlyNames({"Вход"})},
        {"Utf8Bom",
         withBom("\xEF\xBB\xBF", QStringConverter::Utf8, "@Ver:1;\r\n0x1:Вход;0x3:InputType;"),
         true,
         {},
         {},
         1,
         onlyNames({"Вход"})},
        {"Utf16LittleEndianBom",
         withBom("\xFF\xFE", QStringConverter::Utf16LE, "@Ver:1;\r\n0x1:Вход;0x3:InputType;"),
         true,
         {},
         {},
         1,
         onlyNames({"Вход"})},
        {"Utf16BigEndianBom",
         withBom("\xFE\xFF", QStringConverter::Utf16BE, "@Ver:1;\r\n0x1:Вход;0x3:InputType;"),
         true,
         {},
         {},
         1,
         onlyNames({"Вход"})},
        {"MoreLinesThanSlots", fullTable, false, {kFull}, {}, 500},
        // A file that is no scheme: no mark on its first line and no version line anywhere.
        {"VersionZeroLineAfterForeignTextAsksOnlyOnce",
         "Notes\r\n0x1:A;0x3:InputType;\r\n@\r\n", // "@" alone is a version line
         true,
         {kQuestion},
         {Answer::Yes},
         0},
        {"ForeignTextNoRefuses",
         ansi("Заметки\r\nещё строка\r\n"),
         false,
         {kQuestion},
         {Answer::No},
         0},
        {"ForeignTextYesOpensEmpty", "Notes\r\nmore notes", true, {kQuestion}, {Answer::Yes}, 0},
        {"MarkAfterOtherTextDoesNotCount",
         "\r\n  notes\r\n!<KVSF>\r\n",
         false,
         {kQuestion},
         {Answer::No},
         0},
        {"MarkAfterBlankLinesCounts", "\r\n \t\r\n !<KVSF> \r\nnotes", true, {}, {}, 0},
        {"OnlyBlankLinesOpenEmptyWithoutQuestion", "\r\n \n\t\r", true, {}, {}, 0},
        {"EmptyFileOpensEmptyWithoutQuestion", "", true, {}, {}, 0},
        {"ForeignFirstLineWithAVersionLineLaterReadsAsBefore",
         QByteArray("notes\r\n@Ver:1;\r\n") + a,
         true,
         {},
         {},
         1},
        // Encodings without a byte-order mark.
        {"Utf8WithoutMark",
         "@Ver:1;\r\n0x1:Вход №1 «И»;0x3:InputType;",
         true,
         {},
         {},
         1,
         onlyNames({"Вход №1 «И»"})},
        // Valid UTF-8 of a character Windows-1251 lacks: bytes the program wrote in the code
        // page ("Т°"), not a name "Ұ".
        {"Utf8OfACharacterOutsideTheCodePageIsCp1251",
         "@Ver:1;\r\n0x1:\xD2\xB0;0x3:InputType;",
         true,
         {},
         {},
         1,
         onlyNames({"Т°"})},
        {"Cp1251WithUpperHalfLetters",
         ansi("@Ver:1;\r\n0x1:Вход;0x3:InputType;"),
         true,
         {},
         {},
         1,
         onlyNames({"Вход"})},
        {"Utf8CutInTheMiddleOfALetterIsCp1251",
         "@Ver:1;\r\n0x1:\xD0\x96;0x3:InputType;\r\n0x1:\xD0", // "Ж", then half of it
         true,
         {},
         {},
         1,
         onlyNames({"Р–"})},
        {"OverlongUtf8IsCp1251",
         "@Ver:1;\r\n0x1:\xC0\xAF;0x3:InputType;",
         true,
         {},
         {},
         1,
         onlyNames({"АЇ"})},
    };
}

// A fresh FakeUi and editor for each case, so messages and slots never carry over between cases.
class TextReading : public ::testing::TestWithParam<Case> {
protected:
    FakeUi ui;
    StandaloneEditor s{ui};
};

TEST_P(TextReading, DamagedAndUnusualInputs) {
    const Case& c = GetParam();
    // The reader consumes these answers in order as it asks its questions.
    ui.answers.assign(c.answers.begin(), c.answers.end());
    // A record pushed first tells the outcomes apart: a successful load clears history to position
    // 0, a failed one leaves this record at position 1.
    s.history.push(AddRecord{0, {}});
    EXPECT_EQ(loadSchemeData(s, c.data), c.loaded);
    std::vector<QString> shown;
    for (const auto& m : ui.shown)
        shown.push_back(m.text);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(s.document.usedCount(), c.used);
    // The format is expected to be text (2) after every case, failed loads included.
    EXPECT_EQ(s.session.file.format, 2);
    EXPECT_EQ(s.history.position(), c.loaded ? 0 : 1);
    // Runs last, on whatever the load left behind.
    c.check(s);
}

// One test instance per table row, named by the row's name field.
INSTANTIATE_TEST_SUITE_P(Table, TextReading, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextReadingMessages, IconsAndButtons) {
    FakeUi ui;
    StandaloneEditor s{ui};
    ui.answers = {Answer::Yes};
    // "@Ver:x;" asks the question and Yes goes on; "@Ver:5;" is newer than 1, so a warning follows
    // while the read still reports success.
    EXPECT_TRUE(readTextScheme(s, "@Ver:x;\n@Ver:5;"));
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0].kind, FakeUi::Shown::Kind::Question);
    EXPECT_EQ(ui.shown[0].icon, Icon::Question);
    EXPECT_EQ(ui.shown[0].buttons, Buttons::YesNo);
    EXPECT_EQ(ui.shown[1].icon, Icon::Warning);

    ui.shown.clear();
    // Thirty dots make more than twenty pieces, which is damage and is shown with the error icon.
    EXPECT_FALSE(readTextScheme(s, "@Ver:1;\n0x12:" + QByteArray(30, '.') + ";"));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].icon, Icon::Error);
}

// A line that lacks keys starts from an empty record, not from what the reused slot held.
TEST(TextReadingSlots, LineStartsFromAnEmptyRecord) {
    FakeUi ui;
    StandaloneEditor s{ui};
    // Slot 0 holds a name, a position and the active flag but is marked unused, so the reader may
    // place into it.
    placeElement(s, 0, AndType, {.name = "old", .at = {70, 80}});
    s.document.edit(0).active = true;
    s.document.edit(0).used = false;
    // The second line has no kind and places nothing, so only "n" ends up in slot 0.
    ASSERT_TRUE(readTextScheme(s, "@Ver:1;\r\n0x1:n;0x3:OrType;\r\n0x1:kindless;"));
    const elProp& e = s.document.edit(0);
    EXPECT_EQ(e.name, "n");
    EXPECT_EQ(e.type, "OrType");
    // Zero x, empty id and a cleared active flag show that the slot was reset rather than merged
    // with its old contents.
    EXPECT_EQ(e.x, 0);
    EXPECT_EQ(e.id, "");
    EXPECT_FALSE(e.active);
    EXPECT_EQ(s.document.usedCount(), 1);
}

TEST(TextVersionNumber, Lines) {
    // The number follows "Ver:" and ends at ";": leading digits count ("12abc" gives 12), the
    // match is case-sensitive, a missing colon or semicolon gives 0, and out-of-range values clamp
    // to the int limits.
    const std::vector<std::pair<const char*, int>> table = {
        {"@Ver:1;", 1},
        {"@Ver: 1 ;", 1},
        {"@Ver:12abc;", 12},
        {"@Ver:abc;", 0},
        {"@Ver;", 0},
        {"@Ver:1", 0},
        {"@;Ver:1;", 0},
        {"@xVer:2;y", 2},
        {"@Ver:-4;", -4},
        {"@Ver:+3;", 3},
        {"@ver:1;", 0},
        {"@Ver:;", 0},
        {"@Ver:99999999999;", 2147483647},
        {"@Ver:-99999999999;", -2147483647 - 1},
    };
    for (const auto& [line, version] : table)
        EXPECT_EQ(textVersionNumber(QString::fromLatin1(line)), version) << line;
}

struct TextFile : ::testing::Test {
    QTemporaryDir dir;
    FakeUi ui;
    StandaloneEditor s{ui};
};

TEST_F(TextFile, WrittenSmallCircuitMatchesTheFixtureByteForByte) {
    buildSmallCircuit(s);
    s.session.file.format = 2;
    const QString path = dir.filePath("small.kvs");
    ASSERT_TRUE(SaveScheme(s, path));
    // The written file must equal the stored fixture byte for byte, line endings and encoding
    // included.
    EXPECT_EQ(readDocumentFile(s, path), readBytes(testData("small.kvs")));
}

TEST_F(TextFile, FixtureLoadsIntoTheFirstSlots) {
    ASSERT_TRUE(LoadScheme(s, testData("small.kvs")));
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(s.session.file.format, 2);
    expectSmallCircuitLoaded(s);
}

// small.kvs is Windows-1251 (not valid UTF-8), small_utf8.kvs the same text as a Linux
// editor saves it, half_adder.kvs Windows-1251 that is ASCII only.
TEST_F(TextFile, FixturesInEveryEncodingWithoutMark) {
    // UTF-8 without a mark loads with no question, into the same circuit as the Windows-1251
    // fixture.
    ASSERT_TRUE(LoadScheme(s, testData("small_utf8.kvs")));
    EXPECT_TRUE(ui.shown.empty());
    expectSmallCircuitLoaded(s);

    // Saved back in Windows-1251: the file that the program writes itself.
    s.session.file.format = 2;
    const QString path = dir.filePath("resaved.kvs");
    ASSERT_TRUE(SaveScheme(s, path));
    // Saving the UTF-8 input writes Windows-1251, so the result equals small.kvs.
    EXPECT_EQ(readDocumentFile(s, path), readBytes(testData("small.kvs")));

    FakeUi otherUi;
    StandaloneEditor ascii{otherUi};
    ASSERT_TRUE(LoadScheme(ascii, testData("half_adder.kvs")));
    EXPECT_TRUE(otherUi.shown.empty());
    EXPECT_EQ(usedNames(ascii),
              (std::vector<QString>{"A", "B", "XorElement1", "AndElement1", "S", "C"}));
}

TEST_F(TextFile, ForeignTextFileIsNotOpenedBlindly) {
    // Answering No to the question abandons the open, so LoadScheme returns false.
    ui.answers = {Answer::No};
    EXPECT_FALSE(LoadScheme(s, testData("notes.txt")));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, kQuestion);
    EXPECT_EQ(ui.shown[0].kind, FakeUi::Shown::Kind::Question);
}

TEST_F(TextFile, ElementLineOfTwoInputAndGate) {
    // Four elements in slots 0 to 3, slot 2 an AndType and the rest inputs, each with an input
    // count of 0.
    for (int k = 0; k < 4; ++k)
        placeElement(s, k, k == 2 ? AndType : InputType,
                     {.name = QStringLiteral("e%1").arg(k), .inputCount = 0});
    elProp& g = s.document.edit(2);
    g.name = "AndElement1";
    g.inputCount = 2;
    g.x = 120;
    g.y = 40;
    g.width = 99; // the written size is the fixed one
    // Links hold ids, but the file writes the linked elements' slot ordinals, so these become
    // "0.1." and "3.".
    g.inputs = {s.elements[0].id, s.elements[1].id};
    g.outputs = {s.elements[3].id};
    // Splitting at '\n' leaves each line's '\r' in place, which the expected lines include.
    const QList<QByteArray> lines = writeTextScheme(s.elements).split('\n');
    ASSERT_EQ(lines.size(), 7); // header, version, four elements, nothing after the last break
    EXPECT_EQ(lines[0], "!<KVSF>");
    EXPECT_EQ(lines[1], "@Ver:1;\r");
    // Width and height are written as 25 and 40 even though the width was set to 99.
    EXPECT_EQ(lines[4], "0x1:AndElement1;0x2:2;0x3:AndType;0x4:2;0x5:120;0x6:40;0x7:25;0x8:40;"
                        "0x9:0;0x10:0;0x11:1;0x12:0.1.;0x13:3.;\r");
    EXPECT_EQ(lines[6], "");
}

TEST_F(TextFile, NameWithoutExtensionGetsKvs) {
    placeElement(s, 0, InputType, {.name = "a"});
    s.session.file.format = 2;
    // A path without an extension gets ".kvs", and the session takes the extended name as its
    // file.
    ASSERT_TRUE(SaveScheme(s, dir.filePath("plain")));
    EXPECT_TRUE(QFile::exists(dir.filePath("plain.kvs")));
    EXPECT_FALSE(QFile::exists(dir.filePath("plain")));
    EXPECT_EQ(s.session.file.name, dir.filePath("plain.kvs"));
}

// A name with ";" or a line break would come back cut or split; such a document is not
// written as text at all.
TEST_F(TextFile, NameTheFormatCannotCarryIsRefused) {
    // A semicolon, a line feed and a carriage return, each tried alone in a name.
    for (const char* bad : {"a;b", "a\nb", "a\rb"}) {
        FakeUi fresh;
        StandaloneEditor t{fresh};
        placeElement(t, 0, InputType, {.name = "ok"});
        // Placed in slot 3, with a gap after slot 0, so that the refusal does not depend on the
        // bad element sitting next to the good one.
        placeElement(t, 3, InputType, {.name = QString::fromLatin1(bad)});
        t.session.file.format = 2;
        const QString path = dir.filePath("refused.kvs");
        EXPECT_FALSE(SaveScheme(t, path)) << bad;
        EXPECT_FALSE(QFile::exists(path));
        ASSERT_EQ(fresh.shown.size(), 1u);
        EXPECT_EQ(fresh.shown[0].icon, Icon::Warning);
        EXPECT_TRUE(fresh.shown[0].text.contains(QString::fromLatin1(bad)));
        // The message points to the binary format (.kvb), which can hold such a name.
        EXPECT_TRUE(fresh.shown[0].text.contains(".kvb"));
        // A refused save leaves the document without a file.
        EXPECT_TRUE(t.session.file.name.isEmpty());
    }
}

} // namespace
