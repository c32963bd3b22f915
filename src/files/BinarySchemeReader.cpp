#include "BinarySchemeReader.h"

#include "BinarySchemeFormat.h"
#include "SchemeMessages.h"
#include "platform/os/Cp1251.h"
#include "session/Editor.h"

#include <QSet>
#include <QtEndian>
#include <optional>

namespace korvane {

namespace {

// Reads little-endian integers and byte runs; a read past the end yields nothing.
class ByteReader {
public:
    explicit ByteReader(const QByteArray& data) : data_(data) {}

    qsizetype remaining() const { return data_.size() - pos_; }

    std::optional<std::int32_t> readInt() {
        if (remaining() < 4)
            return std::nullopt;
        const std::int32_t v = qFromLittleEndian<std::int32_t>(data_.constData() + pos_);
        pos_ += 4;
        return v;
    }

    // The header fields: bytes beyond the end of the data read as 0.
    std::int32_t readIntOrZero() {
        char bytes[4] = {0, 0, 0, 0};
        for (char& b : bytes)
            if (pos_ < data_.size())
                b = data_.at(pos_++);
        return qFromLittleEndian<std::int32_t>(bytes);
    }

    char readByteOrZero() { return pos_ < data_.size() ? data_.at(pos_++) : '\0'; }

    std::optional<QByteArray> readBytes(std::int32_t n) {
        if (n < 0 || remaining() < n)
            return std::nullopt;
        const QByteArray out = data_.mid(pos_, n);
        pos_ += n;
        return out;
    }

    bool skipByte() {
        if (remaining() < 1)
            return false;
        ++pos_;
        return true;
    }

private:
    const QByteArray& data_;
    qsizetype pos_ = 0;
};

// The references of one list up to its -1; nullopt when the data ends first or the list
// holds more entries than an element has.
std::optional<LinkList> readRefs(ByteReader& in) {
    LinkList refs;
    for (int n = 0;; ++n) {
        const auto v = in.readInt();
        if (!v)
            return std::nullopt;
        if (*v == kEndOfList)
            return refs;
        if (n == kMaxLinks)
            return std::nullopt;
        refs[std::size_t(n)] = QString::number(*v);
    }
}

// One record; nullopt when it is damaged.
std::optional<elProp> readRecord(ByteReader& in, const Editor& s) {
    const auto index = in.readInt();
    const auto nameLength = in.readInt();
    if (!index || !nameLength)
        return std::nullopt;
    const auto nameBytes = in.readBytes(*nameLength);
    if (!nameBytes)
        return std::nullopt;
    const auto kind = in.readInt();
    const auto inputCount = in.readInt();
    const auto x = in.readInt();
    const auto y = in.readInt();
    const auto flags = in.readInt();
    if (!kind || !inputCount || !x || !y || !flags)
        return std::nullopt;
    auto inputs = readRefs(in);
    if (!inputs)
        return std::nullopt;
    auto outputs = readRefs(in);
    if (!outputs || !in.skipByte()) // the record's closing "!" is not checked
        return std::nullopt;

    elProp e;
    const qsizetype zero = nameBytes->indexOf('\0'); // a zero byte ends the name early
    e.name = fromCp1251(zero < 0 ? *nameBytes : nameBytes->left(zero));
    e.id = QString::number(*index);
    e.type = kindOfCode(*kind);
    e.inputCount = *inputCount;
    e.x = *x;
    e.y = *y;
    if (*flags >= 1 && *flags <= 7) {
        e.active = (*flags & 4) != 0;
        e.inverted = (*flags & 2) != 0;
        e.hasOutput = (*flags & 1) != 0;
    }
    e.width = s.session.elementSize(e.type, true);
    e.height = s.session.elementSize(e.type, false);
    e.inputs = std::move(*inputs);
    e.outputs = std::move(*outputs);
    e.used = true;
    return e;
}

} // namespace

BinaryRead readBinaryScheme(Editor& s, const QByteArray& data) {
    ByteReader in(data);
    const char m0 = in.readByteOrZero();
    const char m1 = in.readByteOrZero();
    if (m0 != kBinaryMagic[0] || m1 != kBinaryMagic[1])
        return BinaryRead::NotBinary;
    const std::int32_t version = in.readIntOrZero();
    if (version == kTextVersionMark)
        return BinaryRead::NotBinary;
    if (version > kBinaryVersion) {
        s.prompts.message(Window::Main, kNewerBinaryVersion, Icon::Error);
        return BinaryRead::Failed;
    }
    s.session.file.format = 1;
    const std::int32_t count = in.readIntOrZero();
    // The ids in use, kept here as records are placed: asking the document instead would
    // index the whole table again after every placed record.
    QSet<QString> idsInUse;
    for (const elProp& e : s.elements)
        if (e.used)
            idsInUse.insert(e.id);
    // The loop ends at the latest when the data or the table runs out.
    for (std::int32_t k = 0; k < count; ++k) {
        const auto record = readRecord(in, s);
        // Two records with one index would give two elements one id.
        if (!record || idsInUse.contains(record->id)) {
            s.prompts.message(Window::Main, kDamagedFile, Icon::Error);
            return BinaryRead::Failed;
        }
        const int slot = s.document.findFreeSlot();
        if (slot < 0) {
            s.prompts.message(Window::Main, kNoMoreRoom, Icon::Warning);
            return BinaryRead::Failed;
        }
        s.document.edit(slot) = *record;
        idsInUse.insert(record->id);
    }
    return BinaryRead::Loaded;
}

} // namespace korvane
