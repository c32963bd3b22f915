#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <vector>

namespace korvane::cli {

// One CSV field: quoted (quotes doubled) when it is empty or holds a comma, a quote, a line
// break or a blank, so that names survive any reader; otherwise as it is.
QString csvField(const QString& text);

// Fields joined by commas, without a line end.
QString csvLine(const QStringList& fields);

// The text of a CSV file: UTF-8 or UTF-16 after a byte-order mark, else UTF-8 when the bytes
// are valid UTF-8, else Windows-1251 (what a spreadsheet saves on a Russian-language system).
QString decodeCsvBytes(const QByteArray& bytes);

// A parsed CSV text: records of fields. All field texts sit one after another in one string,
// so a table takes a small multiple of its text's size whatever its number of fields.
class CsvTable {
public:
    std::size_t size() const { return recordFirst_.size(); }
    bool empty() const { return recordFirst_.empty(); }
    // The line on which record `r` starts, counted from 1.
    int line(std::size_t r) const { return lines_[r]; }
    int fieldCount(std::size_t r) const {
        const std::size_t end = r + 1 < size() ? recordFirst_[r + 1] : fieldEnd_.size();
        return int(end - recordFirst_[r]);
    }
    QStringView field(std::size_t r, int k) const {
        const std::size_t f = recordFirst_[r] + std::size_t(k);
        const std::uint32_t begin = f == 0 ? 0 : fieldEnd_[f - 1];
        return QStringView(text_).mid(begin, fieldEnd_[f] - begin);
    }
    QStringList fields(std::size_t r) const;

private:
    friend class CsvParser;
    QString text_;
    std::vector<std::uint32_t> fieldEnd_;    // where each field's text ends in text_
    std::vector<std::uint32_t> recordFirst_; // each record's first field
    std::vector<int> lines_;
};

// Parses CSV text in one pass: fields separated by commas, records ended by CR LF, LF or CR,
// fields in double quotes may hold commas, line breaks and doubled quotes. Blank lines are
// skipped; a leading byte-order mark is ignored. nullopt and `error` set on a malformed quoted
// field.
std::optional<CsvTable> parseCsv(QStringView text, QString* error);

} // namespace korvane::cli
