#include "Csv.h"

#include "files/TextLines.h"
#include "platform/os/Cp1251.h"

#include <QStringDecoder>

namespace korvane::cli {

QString decodeCsvBytes(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") ||
        bytes.startsWith("\xFE\xFF"))
        return decodeTextFile(bytes);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? fromCp1251(bytes) : text;
}

QString csvField(const QString& text) {
    bool quote = text.isEmpty();
    for (const QChar c : text)
        if (c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\r') ||
            c == QLatin1Char('\n') || c.isSpace())
            quote = true;
    if (!quote)
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString csvLine(const QStringList& fields) {
    QStringList out;
    out.reserve(fields.size());
    for (const QString& f : fields)
        out.append(csvField(f));
    return out.join(QLatin1Char(','));
}

std::optional<std::vector<CsvRecord>> parseCsv(const QString& text, QString* error) {
    std::vector<CsvRecord> records;
    qsizetype i = text.startsWith(QChar(0xFEFF)) ? 1 : 0;
    const qsizetype n = text.size();
    int line = 1;
    auto atLineEnd = [&](qsizetype at) {
        return at >= n || text.at(at) == QLatin1Char('\n') || text.at(at) == QLatin1Char('\r');
    };
    // Steps over one line end at `at` (CR LF counts as one) and returns the next position.
    auto skipLineEnd = [&](qsizetype at) {
        if (at < n && text.at(at) == QLatin1Char('\r') && at + 1 < n &&
            text.at(at + 1) == QLatin1Char('\n'))
            ++at;
        ++line;
        return at + 1;
    };

    while (i < n) {
        if (atLineEnd(i)) { // a blank line
            i = skipLineEnd(i);
            continue;
        }
        CsvRecord record;
        record.line = line;
        for (;;) {
            QString field;
            if (i < n && text.at(i) == QLatin1Char('"')) {
                const int opened = line;
                ++i;
                for (;;) {
                    if (i >= n) {
                        *error =
                            QStringLiteral("line %1: a quoted field is not closed").arg(opened);
                        return std::nullopt;
                    }
                    const QChar c = text.at(i);
                    if (c == QLatin1Char('"')) {
                        if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                            field += c;
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    if (c == QLatin1Char('\n') ||
                        (c == QLatin1Char('\r') &&
                         !(i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))))
                        ++line;
                    field += c;
                    ++i;
                }
                if (!atLineEnd(i) && text.at(i) != QLatin1Char(',')) {
                    *error = QStringLiteral("line %1: text after a closing quote").arg(line);
                    return std::nullopt;
                }
            } else {
                while (!atLineEnd(i) && text.at(i) != QLatin1Char(','))
                    field += text.at(i++);
            }
            record.fields.append(field);
            if (i < n && text.at(i) == QLatin1Char(',')) {
                ++i;
                continue; // a comma at the line end leaves one more, empty field
            }
            break;
        }
        records.push_back(std::move(record));
        if (i < n)
            i = skipLineEnd(i);
    }
    return records;
}

} // namespace korvane::cli
