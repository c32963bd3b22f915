/*
 * Formats one `simulate` output line, quoting the name only when it could otherwise blur the
 * line's layout.
 */
#include "OutputLine.h"

namespace korvane::cli {

namespace {
// E.g. a name a=b would leave two "=" in the line, so it is quoted; a name that merely contains a
// quote elsewhere is written as it is.
bool needsQuotes(const QString& name) {
    return name.contains(QLatin1Char('=')) || name.contains(QLatin1Char('\n')) ||
           name.contains(QLatin1Char('\r')) || name.startsWith(QLatin1Char('"'));
}

// Backslashes are escaped too, so that an escaped quote in the name cannot be confused with a
// backslash that ends it.
QString quoted(const QString& name) {
    QString out = QStringLiteral("\"");
    out.reserve(name.size() + 2);
    for (const QChar c : name) {
        if (c == QLatin1Char('"'))
            out += QLatin1String("\\\"");
        else if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else
            out += c;
    }
    return out + QLatin1Char('"');
}
} // namespace

QString outputLine(const QString& name, bool level) {
    return (needsQuotes(name) ? quoted(name) : name) +
           (level ? QLatin1String("=1") : QLatin1String("=0"));
}

} // namespace korvane::cli
