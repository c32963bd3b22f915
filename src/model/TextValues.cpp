/*
 * Reads whole texts as strict decimal ints and writes yes-or-no values as "1" or "0".
 */
#include "TextValues.h"

namespace korvane {

std::optional<int> parseDecimal(QStringView text) {
    if (text.isEmpty())
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A sign is allowed only at index 0: "-7" passes, "7-" fails at index 1.
        const bool sign = i == 0 && (c == QLatin1Char('+') || c == QLatin1Char('-'));
        if (!sign && (c < QLatin1Char('0') || c > QLatin1Char('9')))
            return std::nullopt;
    }
    bool ok = false;
    // "+" alone or "99999999999" passes the character scan, but toInt then sets ok false, giving
    // nullopt.
    const int n = text.toInt(&ok, 10); // only the range is left to check
    return ok ? std::optional<int>(n) : std::nullopt;
}

QString flag(bool set) {
    return set ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace korvane
