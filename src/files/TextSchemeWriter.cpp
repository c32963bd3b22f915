#include "TextSchemeWriter.h"

#include "ElementIndex.h"
#include "model/Kinds.h"
#include "model/TextValues.h"
#include "platform/os/Cp1251.h"

namespace korvane {

namespace {

// Each used element's index followed by "."; entries naming no used element are left out.
QString refs(const LinkList& list, const ElementIndex& index) {
    QString out;
    for (const QString& id : list) {
        if (id.isEmpty())
            continue;
        const int i = index.indexOf(id);
        if (i >= 0)
            out += QString::number(i) + QLatin1Char('.');
    }
    return out;
}

QString elementLine(const elProp& e, const ElementIndex& index) {
    // The size pairs are fixed numbers, not the zoomed size.
    const int height = kindInfo(e.type).isPoint() ? 25 : 40;
    return QStringLiteral("0x1:") + e.name + QStringLiteral(";0x2:") +
           QString::number(index.indexOf(e.id)) + QStringLiteral(";0x3:") + e.type +
           QStringLiteral(";0x4:") + QString::number(e.inputCount) + QStringLiteral(";0x5:") +
           QString::number(e.x) + QStringLiteral(";0x6:") + QString::number(e.y) +
           QStringLiteral(";0x7:25;0x8:") + QString::number(height) + QStringLiteral(";0x9:") +
           flag(e.active) + QStringLiteral(";0x10:") + flag(e.inverted) + QStringLiteral(";0x11:") +
           flag(e.hasOutput) + QStringLiteral(";0x12:") + refs(e.inputs, index) +
           QStringLiteral(";0x13:") + refs(e.outputs, index) + QLatin1Char(';');
}

} // namespace

QByteArray writeTextScheme(const std::array<elProp, kMaxElements>& elements) {
    const ElementIndex index(elements);
    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("!<KVSF>\n@Ver:1;") + crlf;
    for (const elProp& e : elements)
        if (e.used)
            text += elementLine(e, index) + crlf;
    return toCp1251(text);
}

std::optional<int> firstNameTextCannotCarry(const std::array<elProp, kMaxElements>& elements) {
    for (int i = 0; i < kMaxElements; ++i) {
        const QString& name = elements[std::size_t(i)].name;
        if (elements[std::size_t(i)].used &&
            (name.contains(QLatin1Char(';')) || name.contains(QLatin1Char('\r')) ||
             name.contains(QLatin1Char('\n'))))
            return i;
    }
    return std::nullopt;
}

} // namespace korvane
