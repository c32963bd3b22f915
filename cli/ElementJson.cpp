#include "ElementJson.h"

#include "model/State.h"

namespace korvane::cli {

namespace {

QString jsonBool(bool b) {
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

// The entries up to the last non-empty one; an empty entry before it stays as "".
QString jsonLinks(const LinkList& links) {
    int count = kMaxLinks;
    while (count > 0 && links[std::size_t(count - 1)].isEmpty())
        --count;
    QString out = QStringLiteral("[");
    for (int k = 0; k < count; ++k) {
        if (k > 0)
            out += QStringLiteral(", ");
        out += jsonString(links[std::size_t(k)]);
    }
    return out + QLatin1Char(']');
}

QString elementJson(int slot, const elProp& e) {
    // Plain concatenation: a name holding "%1" must not be taken for a placeholder.
    const auto number = [](qint64 n) { return QString::number(n); };
    return QStringLiteral("{\"slot\": ") + number(slot) + QStringLiteral(", \"name\": ") +
           jsonString(e.name) + QStringLiteral(", \"id\": ") + jsonString(e.id) +
           QStringLiteral(", \"type\": ") + jsonString(e.type) +
           QStringLiteral(", \"inputCount\": ") + number(e.inputCount) +
           QStringLiteral(", \"hasOutput\": ") + jsonBool(e.hasOutput) +
           QStringLiteral(", \"x\": ") + number(e.x) + QStringLiteral(", \"y\": ") + number(e.y) +
           QStringLiteral(", \"width\": ") + number(e.width) + QStringLiteral(", \"height\": ") +
           number(e.height) + QStringLiteral(", \"active\": ") + jsonBool(e.active) +
           QStringLiteral(", \"inverted\": ") + jsonBool(e.inverted) +
           QStringLiteral(", \"inputs\": ") + jsonLinks(e.inputs) +
           QStringLiteral(", \"outputs\": ") + jsonLinks(e.outputs) + QLatin1Char('}');
}

} // namespace

QString jsonString(const QString& text) {
    QString out = QStringLiteral("\"");
    out.reserve(text.size() + 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        if (c == QLatin1Char('"') || c == QLatin1Char('\\')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (u == '\n') {
            out += QStringLiteral("\\n");
        } else if (u == '\r') {
            out += QStringLiteral("\\r");
        } else if (u == '\t') {
            out += QStringLiteral("\\t");
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
        } else if (u < 0x20 || c.isSurrogate()) {
            out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    return out + QLatin1Char('"');
}

QByteArray elementTableJson(const State& s) {
    QString out = QStringLiteral("{\"format\": %1, \"elements\": [").arg(s.fileFormat);
    bool first = true;
    for (int i = 0; i < kMaxElements; ++i) {
        const elProp& e = s.elements[i];
        if (!e.used)
            continue;
        out += first ? QStringLiteral("\n  ") : QStringLiteral(",\n  ");
        out += elementJson(i, e);
        first = false;
    }
    out += first ? QStringLiteral("]}\n") : QStringLiteral("\n]}\n");
    return out.toUtf8();
}

} // namespace korvane::cli
