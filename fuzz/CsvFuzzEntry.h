#pragma once

// The entry function of the CSV reader's fuzz target, shared with the test that replays its
// corpus: false means an inconsistency worth a bug report (a crash is one anyway).

#include "Csv.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

namespace korvane::fuzz {

// The bytes of an expected table or a vectors file, read as `check` reads them: either an
// error with a message, or records whose fields, written out again, read back the same.
inline bool csvReader(const std::uint8_t* data, std::size_t size) {
    const QString text = cli::decodeCsvBytes(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    QString error;
    const auto table = cli::parseCsv(text, &error);
    if (!table)
        return !error.isEmpty();
    // A leading blank line keeps a mark that opens the first field from being skipped.
    QString written = QStringLiteral("\n");
    int line = 0;
    for (std::size_t r = 0; r < table->size(); ++r) {
        if (table->line(r) <= line || table->fieldCount(r) < 1)
            return false;
        line = table->line(r);
        written += cli::csvLine(table->fields(r)) + QLatin1Char('\n');
    }
    const auto again = cli::parseCsv(written, &error);
    if (!again || again->size() != table->size())
        return false;
    for (std::size_t r = 0; r < table->size(); ++r)
        if (again->fields(r) != table->fields(r))
            return false;
    return true;
}

} // namespace korvane::fuzz
