/*
 * Tests the CSV helpers from Csv.h. csvUtf8 turns file bytes into UTF-8 text. csvField and csvLine
 * quote fields for writing. CsvReader hands out one record per next() call, with fieldTexts(),
 * line() and, once it fails, error(). The reading tests all go through readAll, which drains a
 * reader and keeps every record with its line, so each case compares a whole file at once. The
 * last test writes with csvLine and reads the result back with CsvReader, so the writer and the
 * reader must agree.
 */
#include "Csv.h"

#include <gtest/gtest.h>
#include <tuple>

namespace korvane::cli {
namespace {

// Everything one reader yields: the field texts of each record, the line of each record at the
// same index, and the final error, which is empty when reading ended cleanly.
struct Records {
    QList<QStringList> fields;
    QList<int> lines;
    QString error;
};

// Calls next() until it returns false. It checks in every case that failed() is true exactly when
// error() is non-empty, so a reader that stops without a message, or gives a message without
// failing, shows up in any test that reads through here.
Records readAll(const QByteArray& utf8) {
    Records records;
    CsvReader reader(utf8);
    while (reader.next()) {
        records.fields.append(reader.fieldTexts());
        records.lines.append(reader.line());
    }
    EXPECT_EQ(reader.failed(), !reader.error().isEmpty());
    records.error = reader.error();
    return records;
}

// csvUtf8 reads the bytes as UTF-8 unless a byte-order mark or invalid sequences point elsewhere.
// After a UTF-8 mark, a bad byte becomes U+FFFD and the rest stays UTF-8. Without a mark, the 'cut
// UTF-8 at the end' case expects its last byte back as a letter, not a replacement character, so
// that input is read as a single-byte code page. UTF-16 is taken only with its mark, in either
// byte order.
TEST(CsvUtf8, Utf8UnlessTheBytesSayOtherwise) {
    const QString name = QStringLiteral("Вход,Q");
    const QString replaced = QStringLiteral("\uFFFDx,Q");
    const std::tuple<const char*, QByteArray, QString> cases[] = {
        {"ASCII", "In,Q", QStringLiteral("In,Q")},
        {"UTF-8", name.toUtf8(), name},
        {"UTF-8 with mark", "\xEF\xBB\xBF" + name.toUtf8(), name},
        {"not UTF-8 after a mark", "\xEF\xBB\xBF\xC2x,Q", replaced},
        {"Windows-1251", QByteArray("\xC2\xF5\xEE\xE4,Q"), name},
        {"cut UTF-8 at the end", QByteArray("Q,\xD0"), QStringLiteral("Q,Р")},
        {"UTF-16 LE with mark",
         QByteArray("\xFF\xFE") +
             QByteArray(reinterpret_cast<const char*>(name.utf16()), name.size() * 2),
         name},
        {"UTF-16 BE with mark", QByteArray("\xFE\xFF\x04\x12\x00,\x00Q", 8), QStringLiteral("В,Q")},
    };
    // Each expected text is one record, so the result must be a one-element list holding its
    // comma-split fields.
    for (const auto& [what, bytes, text] : cases)
        EXPECT_EQ(readAll(csvUtf8(bytes)).fields, QList<QStringList>{text.split(',')}) << what;
}

// csvField leaves plain text bare, including Cyrillic and '=' or '-' when not first. It quotes the
// empty string, separators, quotes (doubled), line breaks, leading or trailing spaces, a leading
// '=', '+', '-' or '@', semicolons, tabs, control characters and the invisible or direction
// characters.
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
        {"a=b", "a=b"},
        {"a-b", "a-b"},
        // What a spreadsheet would evaluate or a reader would misread.
        {"=1+1", "\"=1+1\""},
        {"+A", "\"+A\""},
        {"-A", "\"-A\""},
        {"@SUM(A1)", "\"@SUM(A1)\""},
        {"\xEF\xBB\xBF"
         "A",
         "\"\xEF\xBB\xBF"
         "A\""}, // U+FEFF first
        {"a;b", "\"a;b\""},
        {"a\tb", "\"a\tb\""},
        {"a\x01"
         "b",
         "\"a\x01"
         "b\""},
        {"a\xE2\x80\x8B"
         "b",
         "\"a\xE2\x80\x8B"
         "b\""}, // U+200B
        {"\xE2\x80\xAE"
         "ab",
         "\"\xE2\x80\xAE"
         "ab\""}, // U+202E
        {"trail ", "\"trail \""},
    };
    // Both the input and the expected field pass through csvText, so the same conversion applies
    // on each side of the comparison.
    for (const auto& [text, field] : cases) // csvText: a leading U+FEFF stays
        EXPECT_EQ(csvField(csvText(text)), csvText(field)) << text;
}

// Each case must read without error into exactly the listed records. LF, CRLF and a lone CR each
// end a record, and blank lines give no record. Only the file's first mark is skipped. Quoted
// fields keep commas, doubled quotes and line breaks, and unquoted spaces are kept. A last record
// with no line break still counts, and empty input gives no records.
TEST(CsvReader, RecordsAndFields) {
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
        // only the file's first mark is skipped: one that opens a field is the field's text
        {"a\n\xEF\xBB\xBF"
         "b,\xEF\xBB\xBF\xEF\xBB\xBF"
         "c\n",
         {{"a"}, {QStringLiteral("\uFEFFb"), QStringLiteral("\uFEFF\uFEFFc")}}},
        {"\xEF\xBB\xBF\xEF\xBB\xBF"
         "a\n",
         {{QStringLiteral("\uFEFFa")}}},
        {"x,\"\"", {{"x", ""}}},
        {"a,b", {{"a", "b"}}},
        {"", {}},
        {"\xEF\xBB\xBF", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Records records = readAll(c.text);
        EXPECT_EQ(records.error, QString());
        EXPECT_EQ(records.fields, c.fields);
    }
}

TEST(CsvReader, LineNumbersCountBlankLinesAndBreaksInsideQuotes) {
    const Records records = readAll("h\n\n\"x\ny\"\n1\r\n");
    EXPECT_EQ(records.lines, (QList<int>{1, 3, 5}));
}

TEST(CsvReader, MalformedQuotesAreErrors) {
    const std::pair<const char*, const char*> cases[] = {
        {"\"open\n", "line 1: a quoted field is not closed"},
        {"a,\"b\"c\n", "line 1: text after a closing quote"},
        {"\"a\"\"\n", "line 1: a quoted field is not closed"},
        {"h\r\n\"x\r\ny\" z\n", "line 3: text after a closing quote"},
        {"h\n\n\"x\ny", "line 3: a quoted field is not closed"},
    };
    for (const auto& [text, message] : cases)
        EXPECT_EQ(readAll(text).error, QString::fromUtf8(message)) << text;
}

// Whatever csvLine writes must read back unchanged, followed by the second record: an empty field,
// commas with quotes, a space, a line break, a lone quote, a lone comma and Cyrillic.
TEST(CsvReader, ReadsBackWhatCsvLineWrites) {
    const QStringList fields = {"", "a, \"q\"", "b c", "x\ny", "\"", ",", "plain", "Выход"};
    const Records records = readAll((csvLine(fields) + "\n" + csvLine({"1"})).toUtf8());
    EXPECT_EQ(records.error, QString());
    EXPECT_EQ(records.fields, (QList<QStringList>{fields, {"1"}}));
}

} // namespace
} // namespace korvane::cli
