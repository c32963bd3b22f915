/*
 * Streams a picture into a 24-bit BMP. begin writes the 54-byte header; each row then goes through
 * one or more pixels calls followed by endRow; finish writes whatever remains. Bytes gather in one
 * buffer that is written to the device once it reaches about a megabyte, so no row is ever held
 * whole. Each step returns false after a failed write and leaves the device's message in error().
 */
#include "BmpEncoder.h"

#include <QIODevice>
#include <QtEndian>

namespace korvane {

namespace {
constexpr qint64 kHeaderSize = 14 + 40; // file header, BITMAPINFOHEADER
constexpr qint64 kFlushAt = 1 << 20;

qint64 rowBytes(qint64 width) {
    // Example: width 5 takes 15 bytes, padded to 16.
    return (width * 3 + 3) / 4 * 4; // rows are padded to whole 32-bit words
}

void put16(QByteArray& to, quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    to.append(b, 2);
}

void put32(QByteArray& to, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    to.append(b, 4);
}
} // namespace

qint64 BmpEncoder::fileSize(qint64 width, qint64 height) {
    // Width and height are signed 32-bit fields; the file and image sizes unsigned ones.
    constexpr qint64 kMax32 = 0xffffffffLL;
    if (width <= 0 || height <= 0 || width > 0x7fffffffLL || height > 0x7fffffffLL)
        return -1;
    const qint64 row = rowBytes(width);
    // Comparing by division means row × height is never formed when it could overflow.
    if (row > kMax32 / height)
        return -1;
    const qint64 size = kHeaderSize + row * height;
    return size > kMax32 ? -1 : size;
}

bool BmpEncoder::begin(qint64 width, qint64 height) {
    const qint64 size = fileSize(width, height);
    if (size < 0) {
        error_ = QStringLiteral("the picture is too large for a BMP file");
        return false;
    }
    width_ = width;
    buffer_.reserve(kFlushAt + 4096);
    buffer_.append("BM", 2);
    put32(buffer_, quint32(size));
    put32(buffer_, 0); // reserved
    put32(buffer_, quint32(kHeaderSize));
    put32(buffer_, 40);
    put32(buffer_, quint32(width));
    put32(buffer_, quint32(height)); // positive: bottom-up
    put16(buffer_, 1);               // planes
    put16(buffer_, 24);              // bits per pixel
    put32(buffer_, 0);               // BI_RGB
    put32(buffer_, quint32(size - kHeaderSize));
    put32(buffer_, 3780); // 96 dpi, as Qt writes it
    put32(buffer_, 3780);
    put32(buffer_, 0);
    put32(buffer_, 0);
    return flush();
}

bool BmpEncoder::pixels(const QRgb* row, qint64 count) {
    while (count > 0) {
        // Capping the piece keeps each growth of the buffer near the flush size, however long the
        // row is.
        const qint64 piece = std::min<qint64>(count, kFlushAt / 3);
        const qsizetype at = buffer_.size();
        buffer_.resize(at + piece * 3);
        char* to = buffer_.data() + at;
        for (qint64 n = 0; n < piece; ++n, to += 3) {
            const QRgb p = row[n];
            // BMP stores each pixel as blue, green, red; alpha is dropped.
            to[0] = char(qBlue(p));
            to[1] = char(qGreen(p));
            to[2] = char(qRed(p));
        }
        row += piece;
        count -= piece;
        if (buffer_.size() >= kFlushAt && !flush())
            return false;
    }
    return true;
}

bool BmpEncoder::endRow() {
    buffer_.append(int(rowBytes(width_) - width_ * 3), '\0');
    return buffer_.size() < kFlushAt || flush();
}

bool BmpEncoder::finish() {
    return flush();
}

bool BmpEncoder::flush() {
    // A short write counts as failure, and the buffer is then left as it is.
    if (!buffer_.isEmpty() && device_.write(buffer_) != buffer_.size()) {
        error_ = device_.errorString();
        return false;
    }
    buffer_.resize(0);
    return true;
}

} // namespace korvane
