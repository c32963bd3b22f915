#pragma once

// The entry function of the CSV reader's fuzz target, shared with the test that replays its
// corpus: false means an inconsistency worth a bug report (a crash is one anyway).

#include "Csv.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <cstddef>
#include <cstdint>

namespace korvane::fuzz {

struct CsvRecords {
    QList<int> lines;
    QList<QStringList> fields;
    QString error;
};

inline CsvRecords readCsv(QByteArray utf8) {
    CsvRecords records;
    cli::CsvReader reader(std::move(utf8));
    while (reader.next()) {
        records.lines.append(reader.line());
        records.fields.append(reader.fieldTexts());
    }
    records.error = reader.error();
    return records;
}

// The bytes of an expected table or a vectors file, read as `check` reads them: either an
// error with a message, or records whose fields, written out again, read back the same.
inline bool csvReader(const std::uint8_t* data, std::size_t size) {
    const CsvRecords table = readCsv(cli::csvUtf8(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))));
    if (!table.error.isEmpty())
        return true;
    // A leading blank line keeps a mark that opens the first field from being skipped.
    QString written = QStringLiteral("\n");
    int line = 0;
    for (qsizetype r = 0; r < table.lines.size(); ++r) {
        if (table.lines[r] <= line || table.fields[r].isEmpty())
            return false;
        line = table.lines[r];
        written += cli::csvLine(table.fields[r]) + QLatin1Char('\n');
    }
    const CsvRecords again = readCsv(written.toUtf8());
    return again.error.isEmpty() && again.fields == table.fields;
}

} // namespace korvane::fuzz
