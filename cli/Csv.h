#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <vector>

namespace korvane::cli {

// One CSV field: quoted (quotes doubled) when it is empty, begins with "=", "+", "-", "@" or a
// byte-order mark, or holds a comma, a semicolon, a quote, a blank or line break, or a control
// or formatting character, so that names survive any reader and a spreadsheet does not take
// them for formulas on its own; otherwise as it is.
QString csvField(const QString& text);

// A field's text decoded from UTF-8 as it stands: a byte-order mark at the start of a field is
// part of the field (only the one at the start of the file is not).
QString csvText(QByteArrayView field);

// Fields joined by commas, without a line end.
QString csvLine(const QStringList& fields);

// The bytes of a CSV file as UTF-8: the text is UTF-8 or UTF-16 after a byte-order mark, else
// UTF-8 when the bytes are valid UTF-8, else Windows-1251 (what a spreadsheet saves on a
// Russian-language system). Bytes that are already valid UTF-8 are returned as they are.
QByteArray csvUtf8(QByteArray bytes);

// Reads CSV records one after another in one pass over UTF-8 text: fields separated by commas,
// records ended by CR LF, LF or CR, fields in double quotes may hold commas, line breaks and
// doubled quotes. Blank lines are skipped; a leading byte-order mark is ignored. A quoted
// field is rewritten in place (a doubled quote becomes one), so every field is a view into the
// reader's own text and reading a record allocates nothing once the field list has grown.
class CsvReader {
public:
    explicit CsvReader(QByteArray utf8);

    // Moves to the next record: false at the end of the text, or at a malformed quoted field
    // (then failed() is true and error() says where).
    bool next();
    bool failed() const { return !error_.isEmpty(); }
    const QString& error() const { return error_; }

    // The current record: the line it starts on, counted from 1, and its fields (UTF-8).
    int line() const { return recordLine_; }
    const std::vector<QByteArrayView>& fields() const { return fields_; }
    QStringList fieldTexts() const;

private:
    bool atLineEnd() const { return p_ >= end_ || *p_ == '\n' || *p_ == '\r'; }
    void skipLineEnd();
    bool quotedField();
    bool fail(const QString& error);

    QByteArray text_;
    char* p_;
    char* end_;
    int line_ = 1;
    int recordLine_ = 0;
    std::vector<QByteArrayView> fields_;
    QString error_;
};

} // namespace korvane::cli
