#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace korvane::cli {

// One CSV field: quoted (quotes doubled) when it is empty or holds a comma, a quote, a line
// break or a blank, so that names survive any reader; otherwise as it is.
QString csvField(const QString& text);

// Fields joined by commas, without a line end.
QString csvLine(const QStringList& fields);

struct CsvRecord {
    int line = 0; // the line on which the record starts, counted from 1
    QStringList fields;
};

// The text of a CSV file: UTF-8 or UTF-16 after a byte-order mark, else UTF-8 when the bytes
// are valid UTF-8, else Windows-1251 (what a spreadsheet saves on a Russian-language system).
QString decodeCsvBytes(const QByteArray& bytes);

// Parses CSV text: fields separated by commas, records ended by CR LF, LF or CR, fields in
// double quotes may hold commas, line breaks and doubled quotes. Blank lines are skipped; a
// leading byte-order mark is ignored. nullopt and `error` set on a malformed quoted field.
std::optional<std::vector<CsvRecord>> parseCsv(const QString& text, QString* error);

} // namespace korvane::cli
