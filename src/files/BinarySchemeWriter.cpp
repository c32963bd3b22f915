/*
 * Serializes the used elements into the bytes of a binary document. ElementIndex gives each used
 * element's id a position index. Records and their link lists are written with those indexes
 * instead of the ids, and the reader takes the numbers back as ids. Callers run
 * firstNameBinaryCannotCarry before writing, since the names are converted with toCp1251.
 */
#include "BinarySchemeWriter.h"

#include "BinarySchemeFormat.h"
#include "ElementIndex.h"
#include "platform/os/Cp1251.h"

#include <QtEndian>

namespace korvane {

namespace {

void putInt(QByteArray& out, std::int32_t v) {
    char bytes[4];
    qToLittleEndian(v, bytes);
    out.append(bytes, 4);
}

// Entries that name no used element have no index and are left out.
void putRefs(QByteArray& out, const LinkList& refs, const ElementIndex& index) {
    for (const QString& id : refs) {
        if (id.isEmpty())
            continue;
        const int i = index.indexOf(id);
        // An id that the index cannot find gives a negative result and is skipped, so a dangling
        // link is left out of the file.
        if (i >= 0)
            putInt(out, i);
    }
    putInt(out, kEndOfList);
}

} // namespace

QByteArray writeBinaryScheme(const std::array<elProp, kMaxElements>& elements) {
    const ElementIndex index(elements);
    QByteArray out;
    out.append(kBinaryMagic, 2);
    putInt(out, kBinaryVersion);
    putInt(out, index.count());
    for (const elProp& e : elements) {
        if (!e.used)
            continue;
        putInt(out, index.indexOf(e.id));
        const QByteArray name = toCp1251(e.name); // one byte per character
        // The length is the byte count after conversion, which at one byte per character equals
        // the name's length.
        putInt(out, static_cast<std::int32_t>(name.size()));
        out.append(name);
        putInt(out, kindCode(e.type));
        putInt(out, e.inputCount);
        putInt(out, e.x);
        putInt(out, e.y);
        // The flag bits are active 4, inverted 2 and output 1: an active element with an output
        // and no negation writes 5.
        putInt(out, (e.active ? 4 : 0) + (e.inverted ? 2 : 0) + (e.hasOutput ? 1 : 0));
        putRefs(out, e.inputs, index);
        putRefs(out, e.outputs, index);
        out.append(kRecordEnd);
    }
    return out;
}

std::optional<int> firstNameBinaryCannotCarry(const std::array<elProp, kMaxElements>& elements) {
    // The result is the slot number, not the element's position among the used elements.
    for (int i = 0; i < kMaxElements; ++i) {
        const elProp& e = elements[std::size_t(i)];
        if (e.used && !fitsCp1251(e.name))
            return i;
    }
    return std::nullopt;
}

} // namespace korvane
