#pragma once

#include "PictureEncoder.h"

#include <QByteArray>

class QIODevice;

namespace korvane {

// A 24-bit uncompressed BMP, bottom-up as the format's readers expect everywhere.
class BmpEncoder : public PictureEncoder {
public:
    explicit BmpEncoder(QIODevice& device) : device_(device) {}

    // The file's size, or -1 when it is beyond what the format's 32-bit fields hold.
    static qint64 fileSize(qint64 width, qint64 height);

    bool bottomUp() const override { return true; }
    bool begin(qint64 width, qint64 height) override;
    bool pixels(const QRgb* row, qint64 count) override;
    bool endRow() override;
    bool finish() override;
    QString error() const override { return error_; }

private:
    bool flush();

    QIODevice& device_;
    QByteArray buffer_; // written out in pieces of about a megabyte
    qint64 width_ = 0;
    QString error_;
};

} // namespace korvane
