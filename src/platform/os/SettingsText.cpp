#include "SettingsText.h"

#include <QList>
#include <string>

namespace korvane {

namespace {

const QByteArray kGeneral = QByteArrayLiteral("[General]");

struct Line {
    QByteArray text;
    bool general = false; // in the general section (or before any section)
};

QList<Line> splitLines(const QByteArray& text) {
    QList<Line> lines;
    bool general = true;
    for (QByteArray line : text.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith('['))
            general = trimmed == kGeneral;
        lines.append({line, general});
    }
    if (!lines.isEmpty() && lines.last().text.isEmpty())
        lines.removeLast(); // after the last line end
    return lines;
}

bool isComment(const QByteArray& trimmed) {
    return trimmed.startsWith(';') || trimmed.startsWith('#');
}

// The key of a "key=value" line; empty for any other line.
QByteArray keyOf(const QByteArray& line) {
    const QByteArray trimmed = line.trimmed();
    if (trimmed.startsWith('[') || isComment(trimmed))
        return {};
    const qsizetype eq = line.indexOf('=');
    return eq < 0 ? QByteArray() : line.left(eq).trimmed();
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A value as QSettings writes a string: blanks around it dropped, parts in double quotes taken
// as they are, backslash escapes in and out of quotes. nullopt for a list or another type.
std::optional<QString> unescapedValue(const QByteArray& raw) {
    const QByteArray v = raw.trimmed();
    if (v.startsWith('@') && !v.startsWith("@@"))
        return std::nullopt; // @Variant(...), @ByteArray(...), ...
    QString out;
    QByteArray plain; // UTF-8 bytes not yet decoded
    const auto flush = [&] {
        out += QString::fromUtf8(plain);
        plain.clear();
    };
    bool quoted = false;
    for (qsizetype i = v.startsWith("@@") ? 1 : 0; i < v.size(); ++i) {
        const char c = v[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            return std::nullopt; // a list
        } else if (c == '\\' && i + 1 < v.size()) {
            const char e = v[++i];
            static const char from[] = "abfnrtv";
            static const char to[] = "\a\b\f\n\r\t\v";
            if (const char* p = std::char_traits<char>::find(from, 7, e)) {
                plain += to[p - from];
            } else if (e == 'x') {
                flush();
                char16_t code = 0;
                for (int digits = 0; digits < 4 && i + 1 < v.size() && hexValue(v[i + 1]) >= 0;
                     ++digits)
                    code = char16_t(code * 16 + hexValue(v[++i]));
                out += QChar(char16_t(code));
            } else {
                plain += e; // \" \\ \' \? and the like stand for the character
            }
        } else {
            plain += c;
        }
    }
    flush();
    return out;
}

// `value` as a string QSettings reads back: quoted when blanks around it or a separator would
// change its reading, with quotes, backslashes and line breaks escaped.
QByteArray escapedValue(const QString& value) {
    QByteArray out;
    bool quote = value != value.trimmed();
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'"':
            out += "\\\"";
            break;
        case u'\\':
            out += "\\\\";
            break;
        case u'\n':
            out += "\\n";
            break;
        case u'\r':
            out += "\\r";
            break;
        case u'\t':
            out += "\\t";
            break;
        case u',':
        case u';':
        case u'=':
        case u'#':
            quote = true;
            out += char(c.unicode());
            break;
        default:
            out += QString(c).toUtf8();
        }
    }
    if (value.startsWith(QLatin1Char('@')))
        out.prepend('@');
    return quote ? '"' + out + '"' : out;
}

} // namespace

std::optional<QString> settingsTextValue(const QByteArray& text, const QString& key) {
    const QByteArray wanted = key.toUtf8();
    std::optional<QString> found;
    for (const Line& line : splitLines(text))
        if (line.general && keyOf(line.text) == wanted)
            found = unescapedValue(line.text.mid(line.text.indexOf('=') + 1)); // the last wins
    return found;
}

QByteArray withSettingsTextValue(const QByteArray& text, const QString& key, const QString& value) {
    const QByteArray wanted = key.toUtf8();
    const QByteArray newLine = wanted + '=' + escapedValue(value);
    QList<Line> lines = splitLines(text);
    qsizetype endOfGeneral = -1; // after the general section's last key
    bool replaced = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].general)
            continue;
        if (keyOf(lines[i].text) == wanted) {
            lines[i].text = newLine;
            replaced = true;
        }
        if (!lines[i].text.trimmed().isEmpty())
            endOfGeneral = i;
    }
    if (!replaced) {
        if (endOfGeneral < 0) {
            lines.prepend({kGeneral, true});
            endOfGeneral = 0;
            if (lines.size() > 1)
                lines.insert(1, {QByteArray(), true}); // a blank line before the next section
        }
        lines.insert(endOfGeneral + 1, {newLine, true});
    }
    QByteArray out;
    for (const Line& line : lines)
        out += line.text + '\n';
    return out;
}

} // namespace korvane
