#pragma once

#include "PictureEncoder.h"

#include <QByteArray>
#include <memory>

class QIODevice;

namespace korvane {

// An 8-bit RGB PNG, compressed as the rows arrive: the rows go through one deflate stream
// whose output is written as IDAT chunks of at most 256 KiB, so memory stays small whatever
// the picture's size.
class PngEncoder : public PictureEncoder {
public:
    explicit PngEncoder(QIODevice& device);
    ~PngEncoder() override;

    bool bottomUp() const override { return false; }
    bool begin(qint64 width, qint64 height) override;
    bool pixels(const QRgb* row, qint64 count) override;
    bool endRow() override;
    bool finish() override;
    QString error() const override { return error_; }

private:
    struct Stream;

    bool chunk(const char type[4], const QByteArray& data);
    bool deflate(const char* data, qint64 size, bool last);
    bool compressRowStart();

    QIODevice& device_;
    std::unique_ptr<Stream> stream_;
    QByteArray rgb_;
    bool rowStarted_ = false;
    QString error_;
};

} // namespace korvane
