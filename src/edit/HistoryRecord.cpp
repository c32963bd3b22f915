/*
 * Writes and reads the history's text records. composeRecord escapes each field and ends it with
 * ";" or ">". parseRecord splits the text at the first "<", then at unescaped terminators,
 * removing the escapes. Id lists use the same escape-and-terminate scheme with "." as the
 * terminator, so a whole id list can sit inside one record field once that field is escaped again.
 */
#include "HistoryRecord.h"

#include <limits>

namespace korvane {

namespace {
const QChar kEscape = QLatin1Char('\\');

// Puts "\" before the escape character itself and before each character of `special`: with ";>",
// "a;b" becomes "a\;b".
QString escapeChars(const QString& text, const QString& special) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == kEscape || special.contains(c))
            out += kEscape;
        out += c;
    }
    return out;
}

// Splits `text` at unescaped terminators; pieces after the last terminator are dropped.
QStringList splitTerminated(QStringView text, const QString& terminators, int maxPieces) {
    QStringList pieces;
    QString current;
    // Scanning stops as soon as maxPieces pieces have been collected.
    for (qsizetype i = 0; i < text.size() && pieces.size() < maxPieces; ++i) {
        const QChar c = text.at(i);
        // An escape takes the next character literally, even a terminator; a lone "\" at the very
        // end is dropped.
        if (c == kEscape) {
            if (i + 1 < text.size())
                current += text.at(++i);
        } else if (terminators.contains(c)) {
            pieces.append(current);
            current.clear();
        } else {
            current += c;
        }
    }
    return pieces;
}
} // namespace

QString escapeRecordField(const QString& field) {
    return escapeChars(field, QStringLiteral(";>"));
}

QString composeRecord(const QString& action, const QStringList& fields) {
    QString record = action + QLatin1Char('<');
    for (qsizetype i = 0; i < fields.size(); ++i) {
        record += escapeRecordField(fields.at(i));
        // The last field is ended by ">" and every other field by ";": the fields "a" and "b"
        // under "act" give "act<a;b>".
        record += i + 1 < fields.size() ? QLatin1Char(';') : QLatin1Char('>');
    }
    return record;
}

HistoryRecord parseRecord(const QString& text) {
    HistoryRecord r;
    const qsizetype open = text.indexOf(QLatin1Char('<'));
    if (open < 0) {
        r.action = text;
        return r;
    }
    r.action = text.left(open);
    // Only the text after the first "<" is split, so a "<" inside a field needs no escape.
    r.fields =
        splitTerminated(QStringView(text).mid(open + 1), QStringLiteral(";>"), kMaxRecordFields);
    return r;
}

QString composeIdList(const QStringList& ids) {
    QString list;
    for (const QString& id : ids)
        list += escapeChars(id, QStringLiteral(".")) + QLatin1Char('.');
    return list;
}

QStringList parseIdList(const QString& list) {
    return splitTerminated(list, QStringLiteral("."), std::numeric_limits<int>::max());
}

} // namespace korvane
