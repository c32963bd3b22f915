// korvane-cli dump through the real executable: the JSON, the loader's messages, exit codes.
#include "CliRun.h"
#include "files/SchemeTestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace korvane::test {
namespace {

// Parses text as JSON and records a failure on a parse error. It returns the root object, which is
// empty when the text is not a JSON object.
QJsonObject parseJson(const QByteArray& text) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return doc.object();
}

// Collects the string values of a JSON array so that link lists compare as a QStringList. A value
// that is not an array gives an empty list.
QStringList strings(const QJsonValue& v) {
    QStringList out;
    for (const QJsonValue& e : v.toArray())
        out << e.toString();
    return out;
}

// Fixture holding a temporary directory for one test. file() writes the given bytes there under a
// name and returns the path to pass to runCli.
class CliDump : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file(const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        writeBytes(path, bytes);
        return path;
    }
};

// The half adder has six elements. Slot 2 holds the XOR gate, driven by ids 0 and 1 and driving 4.
// Its object must have exactly fourteen keys, so an added or lost key fails here.
TEST_F(CliDump, HalfAdderReadsBackAsTheElementTable) {
    const CliRun run = runCli({"dump", testData("half_adder.kvs")});
    // Exit 0 with an empty error stream: loading this file prints no warning.
    ASSERT_EQ(run.exitCode, 0) << run.errText().toStdString();
    EXPECT_TRUE(run.err.isEmpty());
    const QJsonObject root = parseJson(run.out);
    EXPECT_EQ(root.value("format").toInt(), 2);
    const QJsonArray elements = root.value("elements").toArray();
    ASSERT_EQ(elements.size(), 6);

    const QJsonObject xorGate = elements.at(2).toObject();
    EXPECT_EQ(xorGate.value("slot").toInt(), 2);
    EXPECT_EQ(xorGate.value("name").toString(), "XorElement1");
    EXPECT_EQ(xorGate.value("id").toString(), "2");
    EXPECT_EQ(xorGate.value("type").toString(), "XorType");
    EXPECT_EQ(xorGate.value("inputCount").toInt(), 2);
    EXPECT_EQ(xorGate.value("hasOutput"), QJsonValue(true));
    EXPECT_EQ(xorGate.value("x").toInt(), 90);
    EXPECT_EQ(xorGate.value("y").toInt(), 10);
    EXPECT_EQ(xorGate.value("width").toInt(), 25);
    EXPECT_EQ(xorGate.value("height").toInt(), 40);
    EXPECT_EQ(xorGate.value("active"), QJsonValue(false));
    EXPECT_EQ(xorGate.value("inverted"), QJsonValue(false));
    EXPECT_EQ(strings(xorGate.value("inputs")), (QStringList{"0", "1"}));
    EXPECT_EQ(strings(xorGate.value("outputs")), (QStringList{"4"}));
    EXPECT_EQ(xorGate.keys().size(), 14);

    // An input point has no drivers: its list is empty, not twenty empty strings.
    EXPECT_TRUE(elements.at(0).toObject().value("inputs").toArray().isEmpty());
    // QJsonDocument writes the keys in alphabetical order, indented.
    EXPECT_TRUE(run.outText().contains("\n        {\n"
                                       "            \"active\": false,\n"
                                       "            \"hasOutput\": true,\n"
                                       "            \"height\": 25,\n"
                                       "            \"id\": \"0\",\n"
                                       "            \"inputCount\": 0,\n"
                                       "            \"inputs\": [\n"
                                       "            ],\n"
                                       "            \"inverted\": false,\n"
                                       "            \"name\": \"A\",\n"
                                       "            \"outputs\": [\n"
                                       "                \"2\",\n"
                                       "                \"3\"\n"
                                       "            ],\n"
                                       "            \"slot\": 0,\n"
                                       "            \"type\": \"InputType\",\n"
                                       "            \"width\": 25,\n"
                                       "            \"x\": 20,\n"
                                       "            \"y\": 20\n"
                                       "        },\n"))
        << run.out.constData();
}

// The binary file reports format 1, where the text file above reports 2, and its Cyrillic names
// come out as JSON strings.
TEST_F(CliDump, BinaryFileGivesFormatOneAndUtf8Names) {
    const CliRun run = runCli({"dump", testData("small.kvb")});
    ASSERT_EQ(run.exitCode, 0) << run.errText().toStdString();
    const QJsonObject root = parseJson(run.out);
    EXPECT_EQ(root.value("format").toInt(), 1);
    const QJsonArray elements = root.value("elements").toArray();
    ASSERT_EQ(elements.size(), 3);
    EXPECT_EQ(elements.at(0).toObject().value("name").toString(), "Вход");
    EXPECT_EQ(elements.at(0).toObject().value("active"), QJsonValue(true));
    EXPECT_EQ(elements.at(2).toObject().value("name").toString(), "Выход");
}

// Field 0x12 holds '0..1.', which must give the inputs 0, an empty gap and 1, with no empty entry
// after the last dot. The empty 0x13 gives an empty outputs list.
TEST_F(CliDump, LinkListsDropTrailingEmptyEntriesButKeepGaps) {
    const QString path = file("gap.kvs", "!<KVSF>\n@Ver:1;\r\n"
                                         "0x1:G;0x2:7;0x3:AndType;0x4:3;0x12:0..1.;0x13:;\r\n");
    const CliRun run = runCli({"dump", path});
    ASSERT_EQ(run.exitCode, 0) << run.errText().toStdString();
    const QJsonObject gate = parseJson(run.out).value("elements").toArray().at(0).toObject();
    EXPECT_EQ(strings(gate.value("inputs")), (QStringList{"0", "", "1"}));
    EXPECT_TRUE(gate.value("outputs").toArray().isEmpty());
}

// The name goes into the text record as raw UTF-8 bytes, and the JSON must give back exactly the
// same QString.
TEST_F(CliDump, HostileNamesSurviveTheJson) {
    // Quotes, a backslash, a tab, a control character and a placeholder-like "%1".
    const QString name = QStringLiteral("a\"b\\c\td\x01%1 ü");
    const QString path =
        file("names.kvs", "!<KVSF>\n@Ver:1;\r\n0x1:" + name.toUtf8() + ";0x2:0;0x3:InputType;\r\n");
    // Without a byte-order mark the text is read as ANSI: write a UTF-8 BOM.
    writeBytes(path, "\xEF\xBB\xBF" + readBytes(path));
    const CliRun run = runCli({"dump", path});
    ASSERT_EQ(run.exitCode, 0) << run.errText().toStdString();
    const QJsonObject e = parseJson(run.out).value("elements").toArray().at(0).toObject();
    EXPECT_EQ(e.value("name").toString(), name);
}

// 'abc' is not a version, so the loader asks a question. Without --yes it is answered no: exit 1
// and nothing on stdout. With --yes the one element loads.
TEST_F(CliDump, VersionQuestionIsAnsweredNoUnlessYesIsGiven) {
    const QString path = file("nover.kvs", "!<KVSF>\n@Ver:abc;\r\n0x1:A;0x2:0;0x3:InputType;\r\n");
    const CliRun no = runCli({"dump", path});
    EXPECT_EQ(no.exitCode, 1);
    EXPECT_TRUE(no.out.isEmpty());
    EXPECT_TRUE(no.errText().contains("Нет информации о версии файла.")) << no.err.data();

    const CliRun yes = runCli({"dump", "--yes", path});
    ASSERT_EQ(yes.exitCode, 0) << yes.err.data();
    EXPECT_EQ(parseJson(yes.out).value("elements").toArray().size(), 1);
}

// The second '@Ver:2' section raises the newer-version warning on stderr. The exit stays 0, and
// only one element reaches the output.
TEST_F(CliDump, WarningOfANewerTextVersionStillLoads) {
    const QString path = file("newer.kvs", "!<KVSF>\n@Ver:1;\r\n0x1:A;0x2:0;0x3:InputType;\r\n"
                                           "@Ver:2;\r\n0x1:B;0x2:1;0x3:InputType;\r\n");
    const CliRun run = runCli({"dump", path});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.errText().contains("Версия файла выше, чем ожидалось.\nОбновите программу."))
        << run.err.data();
    EXPECT_EQ(parseJson(run.out).value("elements").toArray().size(), 1);
}

// One failing load: a label for the trace, the file's bytes, and text that the error output must
// contain.
struct FailedLoad {
    const char* what;
    QByteArray bytes; // empty: the file does not exist
    const char* message;
};

// Each failure exits 1 with stdout empty and the loader's message on stderr. For the missing file
// the expected text is only 'missing', which its own path contains.
TEST_F(CliDump, FailedLoadsPrintTheProgramsMessageAndExitOne) {
    const FailedLoad cases[] = {
        {"missing file", {}, "missing"},
        {"damaged binary", QByteArray("KV\x02\0\0\0\x01\0\0\0\0\0", 12),
         "Ошибка! Поврежденный файл."},
        {"newer binary", QByteArray("KV\x03\0\0\0\0\0\0\0", 10),
         "Версия файла выше, чем ожидалось.\nНевозможно открыть."},
    };
    for (const FailedLoad& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty byte array picks a path that is never written, so the file does not exist.
        const QString path =
            c.bytes.isEmpty() ? dir.filePath("missing.kvb") : file("bad.kvb", c.bytes);
        const CliRun run = runCli({"dump", path});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.errText().contains(QString::fromUtf8(c.message))) << run.err.data();
    }
}

} // namespace
} // namespace korvane::test
