#include "Csv.h"

#include <gtest/gtest.h>

namespace korvane::cli {
namespace {

TEST(DecodeCsvBytes, Utf8UnlessTheBytesSayOtherwise) {
    const QString name = QStringLiteral("Вход,Q");
    const std::pair<const char*, QByteArray> cases[] = {
        {"UTF-8", name.toUtf8()},
        {"UTF-8 with mark", "\xEF\xBB\xBF" + name.toUtf8()},
        {"Windows-1251", QByteArray("\xC2\xF5\xEE\xE4,Q")},
        {"UTF-16 LE with mark",
         QByteArray("\xFF\xFE") +
             QByteArray(reinterpret_cast<const char*>(name.utf16()), name.size() * 2)},
    };
    for (const auto& [what, bytes] : cases)
        EXPECT_EQ(decodeCsvBytes(bytes), name) << what;
}

TEST(CsvField, QuotesOnlyWhatNeedsIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"A", "A"},
        {"InputPoint1", "InputPoint1"},
        {"", "\"\""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two words", "\"two words\""},
        {" lead", "\" lead\""},
        {"line\nbreak", "\"line\nbreak\""},
        {"Вход", "Вход"},
    };
    for (const auto& [text, field] : cases)
        EXPECT_EQ(csvField(QString::fromUtf8(text)), QString::fromUtf8(field)) << text;
}

QList<QStringList> fieldsOf(const CsvTable& records) {
    QList<QStringList> out;
    for (std::size_t r = 0; r < records.size(); ++r)
        out.append(records.fields(r));
    return out;
}

TEST(ParseCsv, RecordsAndFields) {
    struct Case {
        const char* text;
        QList<QStringList> fields;
    };
    const Case cases[] = {
        {"a,b\n1,0\n", {{"a", "b"}, {"1", "0"}}},
        {"a,b\r\n1,0", {{"a", "b"}, {"1", "0"}}},
        {"a\r1\r", {{"a"}, {"1"}}},
        {"\xEF\xBB\xBF"
         "a,b\n",
         {{"a", "b"}}},
        {"\n\na\n\n1\n\n", {{"a"}, {"1"}}},
        {"\"a,b\",\"c\"\"d\"\n", {{"a,b", "c\"d"}}},
        {"\"multi\r\nline\",x\n", {{"multi\r\nline", "x"}}},
        {"a,\n", {{"a", ""}}},
        {",\n", {{"", ""}}},
        {"\"\"\n", {{""}}},
        {" a , b \n", {{" a ", " b "}}},
        {"a,b\r\n1,0\r\n", {{"a", "b"}, {"1", "0"}}},
        {"a\r\n\r\n\r\n1", {{"a"}, {"1"}}},
        {"\xEF\xBB\xBF\"q\",b\r\n", {{"q", "b"}}},
        {"\"\"\"\"\"\",\"x\"\"\"\n", {{"\"\"", "x\""}}},
        {"\"a\rb\"\r", {{"a\rb"}}},
        {"a\xEF\xBB\xBF\n", {{"a\xEF\xBB\xBF"}}}, // a mark inside the text is text
        {"x,\"\"", {{"x", ""}}},
        {"a,b", {{"a", "b"}}},
        {"", {}},
        {"\xEF\xBB\xBF", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QString error;
        const auto records = parseCsv(QString::fromUtf8(c.text), &error);
        ASSERT_TRUE(records) << error.toStdString();
        EXPECT_EQ(fieldsOf(*records), c.fields);
    }
}

TEST(ParseCsv, LineNumbersCountBlankLinesAndBreaksInsideQuotes) {
    QString error;
    const auto records = parseCsv(QStringLiteral("h\n\n\"x\ny\"\n1\r\n"), &error);
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 3u);
    EXPECT_EQ(records->line(0), 1);
    EXPECT_EQ(records->line(1), 3);
    EXPECT_EQ(records->line(2), 5);
}

TEST(ParseCsv, MalformedQuotesAreErrors) {
    const std::pair<const char*, const char*> cases[] = {
        {"\"open\n", "line 1: a quoted field is not closed"},
        {"a,\"b\"c\n", "line 1: text after a closing quote"},
        {"\"a\"\"\n", "line 1: a quoted field is not closed"},
        {"h\r\n\"x\r\ny\" z\n", "line 3: text after a closing quote"},
        {"h\n\n\"x\ny", "line 3: a quoted field is not closed"},
    };
    for (const auto& [text, message] : cases) {
        QString error;
        EXPECT_FALSE(parseCsv(QString::fromUtf8(text), &error)) << text;
        EXPECT_EQ(error, QString::fromUtf8(message)) << text;
    }
}

TEST(ParseCsv, ReadsBackWhatCsvLineWrites) {
    const QStringList fields = {"", "a, \"q\"", "b c", "x\ny", "\"", ",", "plain", "Выход"};
    QString error;
    const auto records = parseCsv(csvLine(fields) + QStringLiteral("\n") + csvLine({"1"}), &error);
    ASSERT_TRUE(records) << error.toStdString();
    ASSERT_EQ(records->size(), 2u);
    EXPECT_EQ(records->fields(0), fields);
    EXPECT_EQ(records->fields(1), QStringList{"1"});
}

} // namespace
} // namespace korvane::cli
