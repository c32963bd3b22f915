/*
 * Tests reading and writing the binary scheme format, whose documents start with "KV", a version
 * and a record count, followed by one record per element. Bin builds such bytes field by field in
 * little-endian order, so each table case can describe a damaged or unusual file in a few calls.
 * BinaryReading feeds every case to loadSchemeData and compares the result, the message the fake
 * UI showed, the number of used slots, the file format and the history. The truncation test cuts
 * one record at every offset. The file tests compare the writer's bytes with the small.kvb fixture
 * and load that fixture back.
 */
#include "SmallCircuit.h"
#include "files/BinarySchemeWriter.h"
#include "files/SchemeFile.h"
#include "session/StandaloneEditor.h"
#include "support/FakeUi.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

using namespace korvane;
using namespace korvane::test;

namespace {

// Builds binary document bytes field by field.
struct Bin {
    // The document bytes built so far; every helper appends to the end and returns the builder, so
    // calls can be chained.
    QByteArray bytes;

    // Appends four little-endian bytes, the width of every number in the format.
    Bin& i32(std::int32_t v) {
        char b[4];
        qToLittleEndian(v, b);
        bytes.append(b, 4);
        return *this;
    }
    Bin& raw(const QByteArray& b) {
        bytes.append(b);
        return *this;
    }
    // Ten bytes: the two magic letters, then the version, then the record count. The reader takes
    // the count from here, not from how many records follow.
    static Bin header(std::int32_t version, std::int32_t count) {
        Bin b;
        b.raw("KV").i32(version).i32(count);
        return b;
    }
    // Defaults to a valid record, so a case sets only the field it wants to break. `end` is the
    // byte written after both lists.
    struct Record {
        std::int32_t index = 0;
        QByteArray name = "el";
        std::int32_t kind = 1;
        std::int32_t inputCount = 0;
        std::int32_t x = 5;
        std::int32_t y = 6;
        std::int32_t flags = 1;
        std::vector<std::int32_t> inputs;
        std::vector<std::int32_t> outputs;
        char end = '!';
    };
    // Writes the index, the name length and the raw name bytes, then kind, input count, x, y and
    // flags. Each reference list is ended by -1, then comes the end byte.
    Bin& record(const Record& r) {
        i32(r.index).i32(std::int32_t(r.name.size())).raw(r.name);
        i32(r.kind).i32(r.inputCount).i32(r.x).i32(r.y).i32(r.flags);
        for (auto v : r.inputs)
            i32(v);
        i32(-1);
        for (auto v : r.outputs)
            i32(v);
        i32(-1);
        bytes.append(r.end);
        return *this;
    }
    Bin& records(int n);
};

// Gives each record a distinct index; the reader treats a repeated index as damage.
Bin::Record withIndex(std::int32_t index) {
    Bin::Record r;
    r.index = index;
    return r;
}

Bin& Bin::records(int n) {
    for (int k = 0; k < n; ++k)
        record(withIndex(k));
    return *this;
}

// One table row. `used` and `fileFormat` are the slot count and the session format expected after
// the load, and `check` adds per-case expectations.
struct Case {
    const char* name;
    QByteArray data;
    bool loaded;
    QString message; // empty: no message
    Icon icon;
    int used;
    int fileFormat;
    std::function<void(const Editor&)> check = [](const Editor&) {};
};

std::vector<Case> cases() {
    const QString damaged = QStringLiteral("Ошибка! Поврежденный файл.");
    const QString newer = QStringLiteral("Версия файла выше, чем ожидалось.\nНевозможно открыть.");
    const QString full = QStringLiteral("Ошибка. Нет больше места.");
    // Makes a one-record document with the given kind code and checks which kind the reader chose
    // for it.
    auto kind = [](std::int32_t code, const QString& expected) {
        Bin::Record r;
        r.kind = code;
        return Case{
            "",         Bin::header(2, 1).record(r).bytes,
            true,       {},
            Icon::None, 1,
            1,          [expected](const Editor& s) { EXPECT_EQ(s.elements[0].type, expected); }};
    };
    // Makes a one-record document with the given flags value and checks the three flag-derived
    // fields.
    auto flags = [](std::int32_t value, bool active, bool inverted, bool output) {
        Bin::Record r;
        r.flags = value;
        return Case{"",
                    Bin::header(2, 1).record(r).bytes,
                    true,
                    {},
                    Icon::None,
                    1,
                    1,
                    [=](const Editor& s) {
                        EXPECT_EQ(s.elements[0].active, active);
                        EXPECT_EQ(s.elements[0].inverted, inverted);
                        EXPECT_EQ(s.elements[0].hasOutput, output);
                    }};
    };
    auto named = [](const char* name, Case c) {
        c.name = name;
        return c;
    };
    // Twenty references are the most one list can hold; the records with twenty-one inputs or
    // twenty-one outputs go one past that.
    Bin::Record many;
    many.inputs.assign(20, 0);
    Bin::Record tooManyInputs;
    tooManyInputs.inputs.assign(21, 0);
    Bin::Record tooManyOutputs;
    tooManyOutputs.outputs.assign(21, 0);
    Bin::Record zeroInName;
    zeroInName.name = QByteArray("ab\0cd", 5);
    Bin::Record emptyName;
    emptyName.name = "";
    Bin::Record otherEnd;
    otherEnd.end = '?';
    // Extreme values check that the reader neither clamps nor validates input counts or
    // coordinates.
    Bin::Record extremes;
    extremes.inputCount = -7;
    extremes.x = std::numeric_limits<std::int32_t>::min();
    extremes.y = std::numeric_limits<std::int32_t>::max();
    // A record whose first input refers to index 0, checking that references are kept as the
    // decimal text of the index.
    Bin::Record second = withIndex(1);
    second.inputs = {0};

    return {
        {"EmptyFileIsAnEmptyTextDocument", "", true, {}, Icon::None, 0, 2},
        {"OnlyMagicIsAnEmptyBinaryDocument", "KV", true, {}, Icon::None, 0, 1},
        {"ShortHeaderIsPaddedWithZeros", "KV\x01", true, {}, Icon::None, 0, 1},
        {"ZeroCount", Bin::header(2, 0).bytes, true, {}, Icon::None, 0, 1},
        {"NegativeCount", Bin::header(2, -3).records(1).bytes, true, {}, Icon::None, 0, 1},
        {"VersionMinusOneGoesToTheTextReader",
         Bin::header(-1, 0).raw("\r\n@Ver:1;\r\n0x1:a;0x2:7;0x3:OrType;\r\n").bytes,
         true,
         {},
         Icon::None,
         1,
         2,
         [](const Editor& s) { EXPECT_EQ(s.elements[0].type, "OrType"); }},
        {"VersionThreeIsRefused", Bin::header(3, 1).records(1).bytes, false, newer, Icon::Error, 0,
         0},
        {"VersionTwo", Bin::header(2, 1).records(1).bytes, true, {}, Icon::None, 1, 1},
        {"VersionOne", Bin::header(1, 1).records(1).bytes, true, {}, Icon::None, 1, 1},
        {"VersionZero", Bin::header(0, 1).records(1).bytes, true, {}, Icon::None, 1, 1},
        {"VersionMinusFive", Bin::header(-5, 1).records(1).bytes, true, {}, Icon::None, 1, 1},
        named("KindCode0IsInput", kind(0, InputType)),
        named("KindCode7IsInput", kind(7, InputType)),
        named("KindCodeMinus5IsInput", kind(-5, InputType)),
        named("KindCode2IsOutput", kind(2, OutputType)),
        named("KindCode6IsXor", kind(6, XorType)),
        named("Flags5", flags(5, true, false, true)),
        named("Flags6", flags(6, true, true, false)),
        named("Flags8ClearsAll", flags(8, false, false, false)),
        named("FlagsMinus1ClearsAll", flags(-1, false, false, false)),
        {"TwentyReferencesFit",
         Bin::header(2, 1).record(many).bytes,
         true,
         {},
         Icon::None,
         1,
         1,
         [](const Editor& s) { EXPECT_EQ(s.elements[0].inputs[19], "0"); }},
        {"TwentyOneInputsAreDamage", Bin::header(2, 1).record(tooManyInputs).bytes, false, damaged,
         Icon::Error, 0, 1},
        {"TwentyOneOutputsAreDamage", Bin::header(2, 1).record(tooManyOutputs).bytes, false,
         damaged, Icon::Error, 0, 1},
        {"NegativeNameLengthIsDamage", Bin::header(2, 1).i32(0).i32(-1).raw("abc").bytes, false,
         damaged, Icon::Error, 0, 1},
        {"HugeNameLengthIsDamage",
         Bin::header(2, 1).i32(0).i32(std::numeric_limits<std::int32_t>::max()).raw("abc").bytes,
         false, damaged, Icon::Error, 0, 1},
        {"HugeCountEndsWithTheData",
         Bin::header(2, std::numeric_limits<std::int32_t>::max()).records(2).bytes, false, damaged,
         Icon::Error, 2, 1},
        {"ListWithoutItsEndIsDamage",
         Bin::header(2, 1).i32(0).i32(0).i32(1).i32(0).i32(0).i32(0).i32(1).i32(-1).i32(3).bytes,
         false, damaged, Icon::Error, 0, 1},
        {"MissingRecordEndIsDamage", Bin::header(2, 1).records(1).bytes.chopped(1), false, damaged,
         Icon::Error, 0, 1},
        {"DuplicateIndexIsDamage",
         Bin::header(2, 3).record(withIndex(4)).record(withIndex(4)).record(withIndex(5)).bytes,
         false, damaged, Icon::Error, 1, 1},
        {"ZeroByteEndsTheName",
         Bin::header(2, 1).record(zeroInName).bytes,
         true,
         {},
         Icon::None,
         1,
         1,
         [](const Editor& s) { EXPECT_EQ(s.elements[0].name, "ab"); }},
        {"EmptyName",
         Bin::header(2, 1).record(emptyName).bytes,
         true,
         {},
         Icon::None,
         1,
         1,
         [](const Editor& s) { EXPECT_EQ(s.elements[0].name, ""); }},
        {"RecordEndIsNotChecked",
         Bin::header(2, 1).record(otherEnd).bytes,
         true,
         {},
         Icon::None,
         1,
         1},
        {"DataAfterTheLastRecordIsIgnored",
         Bin::header(2, 1).records(1).raw("garbage").bytes,
         true,
         {},
         Icon::None,
         1,
         1},
        {"NumbersAreTakenAsStored",
         Bin::header(2, 1).record(extremes).bytes,
         true,
         {},
         Icon::None,
         1,
         1,
         [](const Editor& s) {
             EXPECT_EQ(s.elements[0].inputCount, -7);
             EXPECT_EQ(s.elements[0].x, std::numeric_limits<std::int32_t>::min());
             EXPECT_EQ(s.elements[0].y, std::numeric_limits<std::int32_t>::max());
         }},
        {"ReferencesAreKeptAsDecimalText",
         Bin::header(2, 2).record(withIndex(0)).record(second).bytes,
         true,
         {},
         Icon::None,
         2,
         1,
         [](const Editor& s) {
             EXPECT_EQ(s.elements[1].id, "1");
             EXPECT_EQ(s.elements[1].inputs[0], "0");
         }},
        {"MoreRecordsThanSlots", Bin::header(2, 501).records(501).bytes, false, full, Icon::Warning,
         500, 1},
    };
}

// Each case gets a fresh editor and fake UI, so messages and slots from one case cannot reach the
// next.
class BinaryReading : public ::testing::TestWithParam<Case> {
protected:
    FakeUi ui;
    StandaloneEditor s{ui};
};

TEST_P(BinaryReading, DamagedAndUnusualInputs) {
    const Case& c = GetParam();
    // Puts one record in the history so that the final position shows whether the load emptied it.
    s.history.push(AddRecord{0, {}});
    const bool loaded = loadSchemeData(s, c.data);
    EXPECT_EQ(loaded, c.loaded);
    if (c.message.isEmpty()) {
        EXPECT_TRUE(ui.shown.empty()) << ui.lastText().toStdString();
    } else {
        // A failing case must show exactly one message, with the expected text and icon.
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text, c.message);
        EXPECT_EQ(ui.shown[0].icon, c.icon);
    }
    EXPECT_EQ(s.document.usedCount(), c.used);
    EXPECT_EQ(s.session.file.format, c.fileFormat);
    // The history is emptied only by a good load.
    EXPECT_EQ(s.history.position(), c.loaded ? 0 : 1);
    c.check(s);
}

INSTANTIATE_TEST_SUITE_P(Table, BinaryReading, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The whole document is 10 header bytes plus one record with two inputs and one output. Every cut
// from just after the header up to one byte short of the end must show the `damaged` message and
// leave no slot used, so a partial record is never kept.
TEST(BinaryReadingTruncation, EveryCutInsideARecordIsDamage) {
    Bin::Record r;
    r.inputs = {3, 4};
    r.outputs = {5};
    const QByteArray whole = Bin::header(2, 1).record(r).bytes;
    for (qsizetype cut = 10; cut < whole.size(); ++cut) {
        FakeUi ui;
        StandaloneEditor s{ui};
        EXPECT_FALSE(loadSchemeData(s, whole.left(cut))) << cut;
        ASSERT_EQ(ui.shown.size(), 1u) << cut;
        EXPECT_EQ(ui.shown[0].text, "Ошибка! Поврежденный файл.");
        EXPECT_EQ(s.document.usedCount(), 0);
    }
}

struct BinaryFile : ::testing::Test {
    QTemporaryDir dir;
    FakeUi ui;
    StandaloneEditor s{ui};
};

// The elements sit in slots 0, 2 and 5, yet the written file must match the fixture exactly. The
// file is read back through readDocumentFile because the editor may still hold it after the save.
TEST_F(BinaryFile, WrittenSmallCircuitMatchesTheFixtureByteForByte) {
    buildSmallCircuit(s);
    s.session.file.format = 1;
    const QString path = dir.filePath("small.kvb");
    ASSERT_TRUE(SaveScheme(s, path));
    EXPECT_EQ(readDocumentFile(s, path), readBytes(testData("small.kvb")));
}

// The fixture's elements land in slots 0 to 2 with ids "0" to "2", as expectSmallCircuitLoaded
// requires.
TEST_F(BinaryFile, FixtureLoadsIntoTheFirstSlots) {
    ASSERT_TRUE(LoadScheme(s, testData("small.kvb")));
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(s.session.file.format, 1);
    expectSmallCircuitLoaded(s);
}

TEST_F(BinaryFile, EmptyDocumentIsTheHeaderAlone) {
    // An empty document is written as version 2 with a count of zero: ten bytes and no records.
    EXPECT_EQ(writeBinaryScheme(s.elements), QByteArray("KV\x02\0\0\0\0\0\0\0", 10));
}

TEST_F(BinaryFile, KindOutsideTheSixIsWrittenAsInputPoint) {
    // A kind name that the writer has no code for; the bytes at the kind field must then hold the
    // input point's code, 1.
    placeElement(s, 0, "Mystery", {.name = "m", .inputCount = 0});
    const QByteArray bytes = writeBinaryScheme(s.elements);
    // header 10, index 4, name length 4, name 1: the kind code follows.
    EXPECT_EQ(qFromLittleEndian<std::int32_t>(bytes.constData() + 19), 1);
}

// A load from a path that does not exist fails with one error message whose text includes the
// file's name.
TEST_F(BinaryFile, MissingFileIsReportedNamingIt) {
    const QString path = dir.filePath("absent.kvb");
    EXPECT_FALSE(LoadScheme(s, path));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].icon, Icon::Error);
    EXPECT_TRUE(ui.shown[0].text.contains("absent.kvb")) << ui.lastText().toStdString();
}

} // namespace
