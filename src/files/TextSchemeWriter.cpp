#include "TextSchemeWriter.h"

#include "ElementIndex.h"
#include "TextLines.h"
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

// Appends the element's line; built piece by piece, so that a long name is copied once.
void appendElementLine(QString& text, const elProp& e, const ElementIndex& index) {
    // The size pairs are fixed numbers, not the zoomed size.
    const int height = kindInfo(e.type).isPoint() ? 25 : 40;
    text += QStringLiteral("0x1:");
    text += e.name;
    text +=
        QStringLiteral(";0x2:") + QString::number(index.indexOf(e.id)) + QStringLiteral(";0x3:");
    text += e.type;
    text += QStringLiteral(";0x4:") + QString::number(e.inputCount) + QStringLiteral(";0x5:") +
            QString::number(e.x) + QStringLiteral(";0x6:") + QString::number(e.y) +
            QStringLiteral(";0x7:25;0x8:") + QString::number(height) + QStringLiteral(";0x9:") +
            flag(e.active) + QStringLiteral(";0x10:") + flag(e.inverted) +
            QStringLiteral(";0x11:") + flag(e.hasOutput) + QStringLiteral(";0x12:") +
            refs(e.inputs, index) + QStringLiteral(";0x13:") + refs(e.outputs, index) +
            QStringLiteral(";\r\n");
}

} // namespace

QByteArray writeTextScheme(const std::array<elProp, kMaxElements>& elements) {
    const ElementIndex index(elements);
    QString text = QStringLiteral("!<KVSF>\n@Ver:1;\r\n");
    for (const elProp& e : elements)
        if (e.used)
            appendElementLine(text, e, index);
    // Windows-1251 as long as it reads back unchanged; a name the code page lacks, or bytes
    // the reader would take for UTF-8, make it UTF-8 with a byte-order mark.
    if (fitsCp1251(text)) {
        QByteArray ansi = toCp1251(text);
        if (!isUtf8WithoutMark(ansi))
            return ansi;
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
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

std::optional<int> firstNameNoEncodingCarries(const std::array<elProp, kMaxElements>& elements) {
    for (int i = 0; i < kMaxElements; ++i) {
        const elProp& e = elements[std::size_t(i)];
        if (e.used && !fitsCp1251(e.name) && !e.name.isValidUtf16())
            return i;
    }
    return std::nullopt;
}

} // namespace korvane
