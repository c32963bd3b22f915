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

QList<QStringList> fieldsOf(const std::vector<CsvRecord>& records) {
    QList<QStringList> out;
    for (const CsvRecord& r : records)
        out.append(r.fields);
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
    EXPECT_EQ((*records)[0].line, 1);
    EXPECT_EQ((*records)[1].line, 3);
    EXPECT_EQ((*records)[2].line, 5);
}

TEST(ParseCsv, MalformedQuotesAreErrors) {
    const char* texts[] = {"\"open\n", "a,\"b\"c\n", "\"a\"\"\n"};
    for (const char* text : texts) {
        QString error;
        EXPECT_FALSE(parseCsv(QString::fromUtf8(text), &error)) << text;
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(ParseCsv, ReadsBackWhatCsvLineWrites) {
    const QStringList fields = {"", "a, \"q\"", "b c", "x\ny", "\"", ",", "plain", "Выход"};
    QString error;
    const auto records = parseCsv(csvLine(fields) + QStringLiteral("\n") + csvLine({"1"}), &error);
    ASSERT_TRUE(records) << error.toStdString();
    ASSERT_EQ(records->size(), 2u);
    EXPECT_EQ((*records)[0].fields, fields);
    EXPECT_EQ((*records)[1].fields, QStringList{"1"});
}

} // namespace
} // namespace korvane::cli
