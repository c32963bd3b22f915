#include "TextLines.h"

#include "platform/os/Cp1251.h"

#include <QStringDecoder>
#include <algorithm>
#include <optional>
#include <utility>

namespace korvane {

namespace {

bool isAscii(const QByteArray& bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The text and whether the bytes were valid UTF-8; an incomplete sequence at the end is not.
QString decodeUtf8(QByteArrayView bytes, bool* valid) {
    // The decoder's result refers to the decoder: it becomes a QString before the decoder goes.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    *valid = !decoder.hasError();
    return text;
}

// The text of mark-less bytes when they are read as UTF-8: valid UTF-8 with a multi-byte
// sequence whose every character the code page also has. Text that Linux editors save in
// Russian passes; Windows-1251 bytes that happen to form UTF-8 mostly decode to characters
// outside the code page ("Т°" to "Ұ"), and the writer marks the rest.
std::optional<QString> utf8WithoutMark(const QByteArray& bytes) {
    if (isAscii(bytes))
        return std::nullopt;
    bool valid = false;
    QString text = decodeUtf8(bytes, &valid);
    if (!valid || !fitsCp1251(text))
        return std::nullopt;
    return text;
}

} // namespace

bool isUtf8WithoutMark(const QByteArray& bytes) {
    return utf8WithoutMark(bytes).has_value();
}

QString decodeTextFile(const QByteArray& bytes) {
    const auto decodeAfterMark = [&](QStringConverter::Encoding encoding,
                                     qsizetype mark) -> QString {
        QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
        return decoder.decode(QByteArrayView(bytes).sliced(mark));
    };
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return decodeAfterMark(QStringConverter::Utf8, 3);
    if (bytes.startsWith("\xFF\xFE"))
        return decodeAfterMark(QStringConverter::Utf16LE, 2);
    if (bytes.startsWith("\xFE\xFF"))
        return decodeAfterMark(QStringConverter::Utf16BE, 2);
    // ASCII reads the same either way.
    if (auto text = utf8WithoutMark(bytes))
        return std::move(*text);
    return fromCp1251(bytes);
}

bool LineCursor::next(QStringView* line) {
    const qsizetype n = text_.size();
    if (pos_ >= n)
        return false;
    qsizetype i = pos_;
    while (i < n && text_[i] != QLatin1Char('\r') && text_[i] != QLatin1Char('\n'))
        ++i;
    *line = text_.sliced(pos_, i - pos_);
    if (i < n && text_[i] == QLatin1Char('\r') && i + 1 < n && text_[i + 1] == QLatin1Char('\n'))
        ++i;
    pos_ = i + 1;
    return true;
}

QStringView trimControls(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20)
        --end;
    return text.sliced(begin, end - begin);
}

} // namespace korvane
