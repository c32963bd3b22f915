/*
 * Streams an RGB PNG while the picture is painted: begin writes the signature and the IHDR chunk
 * and starts zlib, the row data form one deflate stream, and each time the 256 KiB output buffer
 * fills it becomes an IDAT chunk. finish flushes the stream, writes the last partial IDAT and the
 * IEND chunk. The first pixels call of each row writes the row's filter byte, and endRow only
 * rearms that step. Stream holds the compressor state and the output buffer, so calls must run
 * begin, then pixels and endRow for each row, then finish.
 */
#include "PngEncoder.h"

#include <QIODevice>
#include <QtEndian>
#include <zlib.h>

namespace korvane {

namespace {
// Compressed bytes per IDAT chunk; every chunk but the last is exactly this size.
constexpr qint64 kChunkSize = 256 * 1024;
// Bounds the converted bytes held at once to 192 KiB, whatever the row's width.
constexpr qint64 kPiece = 64 * 1024; // pixels converted at once

// PNG stores chunk lengths and CRCs big-endian.
QByteArray be32(quint32 v) {
    char b[4];
    qToBigEndian(v, b);
    return QByteArray(b, 4);
}
} // namespace

struct PngEncoder::Stream {
    z_stream z{};
    bool open = false;
    QByteArray out = QByteArray(kChunkSize, '\0');
    ~Stream() {
        // Set only once deflateInit succeeded, so deflateEnd never runs on a stream that was never
        // started.
        if (open)
            deflateEnd(&z);
    }
};

PngEncoder::PngEncoder(QIODevice& device) : device_(device), stream_(std::make_unique<Stream>()) {}

PngEncoder::~PngEncoder() = default;

// Chunk layout: data length, type, data, then a CRC over type and data together.
bool PngEncoder::chunk(const char type[4], const QByteArray& data) {
    QByteArray typed(type, 4);
    typed += data;
    const uLong crc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(typed.constData()),
                            uInt(typed.size()));
    const QByteArray head = be32(quint32(data.size()));
    const QByteArray tail = be32(quint32(crc));
    if (device_.write(head) != head.size() || device_.write(typed) != typed.size() ||
        device_.write(tail) != tail.size()) {
        error_ = device_.errorString();
        return false;
    }
    return true;
}

bool PngEncoder::begin(qint64 width, qint64 height) {
    // PNG sides must fit 31 bits; this is checked before anything is written.
    if (width <= 0 || height <= 0 || width > 0x7fffffffLL || height > 0x7fffffffLL) {
        error_ = QStringLiteral("the picture is too large for a PNG file");
        return false;
    }
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    // The literal has a trailing terminator, so exactly its first 8 bytes are written.
    if (device_.write(signature, 8) != 8) {
        error_ = device_.errorString();
        return false;
    }
    QByteArray header = be32(quint32(width)) + be32(quint32(height));
    header.append(char(8)); // bits per sample
    header.append(char(2)); // colour type: RGB
    // Compression method 0, filter method 0, interlace method 0.
    header.append(3, '\0'); // deflate, adaptive filtering, no interlace
    if (!chunk("IHDR", header))
        return false;
    if (deflateInit(&stream_->z, Z_DEFAULT_COMPRESSION) != Z_OK) {
        error_ = QStringLiteral("the compressor could not be started");
        return false;
    }
    stream_->open = true;
    stream_->z.next_out = reinterpret_cast<Bytef*>(stream_->out.data());
    stream_->z.avail_out = uInt(stream_->out.size());
    return true;
}

bool PngEncoder::deflate(const char* data, qint64 size, bool last) {
    z_stream& z = stream_->z;
    QByteArray& out = stream_->out;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    z.avail_in = uInt(size);
    for (;;) {
        // The full buffer is written before deflate is called again, so output never overflows.
        if (z.avail_out == 0) { // a whole chunk is ready
            if (!chunk("IDAT", out))
                return false;
            z.next_out = reinterpret_cast<Bytef*>(out.data());
            z.avail_out = uInt(out.size());
        }
        const int rc = ::deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
        if (rc == Z_STREAM_ERROR) {
            error_ = QStringLiteral("the compressor failed");
            return false;
        }
        // Example: a 262144-byte buffer with 1000 bytes free leaves 261144 bytes for the last
        // IDAT.
        if (last && rc == Z_STREAM_END) {
            const qsizetype produced = out.size() - qsizetype(z.avail_out);
            return produced == 0 || chunk("IDAT", out.left(produced));
        }
        // A full output buffer may mean zlib holds more output, so the loop writes the chunk and
        // calls deflate once more.
        if (!last && z.avail_in == 0 && z.avail_out != 0)
            return true;
    }
}

bool PngEncoder::compressRowStart() {
    rowStarted_ = true;
    const char filterNone = 0;
    // Filter type 0 (None) precedes each row's bytes in PNG image data.
    return deflate(&filterNone, 1, false);
}

bool PngEncoder::pixels(const QRgb* row, qint64 count) {
    // Only the first piece of a row writes the filter byte; endRow clears the flag for the next
    // row.
    if (!rowStarted_ && !compressRowStart())
        return false;
    while (count > 0) {
        const qint64 piece = std::min(count, kPiece);
        // Three bytes a pixel, red, green and blue; alpha is dropped.
        rgb_.resize(piece * 3);
        char* to = rgb_.data();
        for (qint64 n = 0; n < piece; ++n, to += 3) {
            to[0] = char(qRed(row[n]));
            to[1] = char(qGreen(row[n]));
            to[2] = char(qBlue(row[n]));
        }
        if (!deflate(rgb_.constData(), piece * 3, false))
            return false;
        row += piece;
        count -= piece;
    }
    return true;
}

bool PngEncoder::endRow() {
    rowStarted_ = false;
    return true;
}

bool PngEncoder::finish() {
    // Z_FINISH with no new input flushes all pending output before the empty IEND chunk.
    return deflate(nullptr, 0, true) && chunk("IEND", QByteArray());
}

} // namespace korvane
