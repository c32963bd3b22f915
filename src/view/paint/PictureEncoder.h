#pragma once

#include <QRgb>
#include <QString>
#include <QtGlobal>

namespace korvane {

// Writes a raster picture as it is painted, row by row, so that no more than a band of it is
// ever held in memory. Rows come in the encoder's order (bottomUp), each row's pixels left to
// right, possibly in several pieces. Every call returns false once writing failed; error()
// then says why.
class PictureEncoder {
public:
    virtual ~PictureEncoder() = default;

    // True when the file stores its last row first.
    virtual bool bottomUp() const = 0;
    // Writes what precedes the rows.
    virtual bool begin(qint64 width, qint64 height) = 0;
    // Part of the current row; opaque pixels, alpha ignored.
    virtual bool pixels(const QRgb* row, qint64 count) = 0;
    virtual bool endRow() = 0;
    // Writes what follows the rows.
    virtual bool finish() = 0;

    virtual QString error() const = 0;
};

} // namespace korvane
