/*
 * Measures the picture once, then paints it band by band into an encoder so that a large picture
 * is never held whole in memory. pictureLayout fixes the name's font and size and the crop, and
 * callers pass that layout to the other two functions. renderPictureBand paints any rectangle of
 * the picture into a fresh white image by shifting it onto the surface, then writes the program
 * name over it where the two meet. writePictureBands sizes bands from a byte budget, visits them
 * in the encoder's row order, feeds it each row and reports progress after every band.
 */
#include "PictureBands.h"

#include "PictureEncoder.h"
#include "SchemePainter.h"
#include "session/Editor.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>

namespace korvane {

PictureLayout pictureLayout(const Editor& s) {
    PictureLayout layout;
    layout.nameFont = pictureFont(QGuiApplication::font());
    const QFontMetrics metrics(layout.nameFont);
    // The crop is computed from the name's width, so the width is measured first, with the same
    // font the name is later drawn in.
    layout.nameWidth = metrics.horizontalAdvance(s.session.programName);
    layout.nameHeight = metrics.height();
    layout.crop = exportCrop(s, layout.nameWidth);
    return layout;
}

QImage renderPictureBand(const Editor& s, const PictureLayout& layout, const QRect& band) {
    const QRect crop = layout.crop.toRect().value_or(QRect());
    QImage image(band.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // Band is in picture coordinates; shifting by the crop's corner gives surface coordinates,
    // e.g. crop at (40, 30) and band (0, 100, 800×50) give (40, 130, 800×50).
    const QRect onSurface = band.translated(crop.topLeft());
    const QRect surface(QPoint(0, 0), s.views.windowLayout().imageSize());
    // Only what lies on the surface is painted; the rest stays white from the fill.
    const QRect painted = onSurface.intersected(surface);
    if (!painted.isEmpty()) {
        // Saved and restored so that the name's translation below starts from no translation.
        p.save();
        p.translate(-onSurface.topLeft());
        paintPicture(s, p, painted);
        p.restore();
    }
    // Example: crop 800×600 and name 120×16 give the box (675, 574, 120×16).
    const QRect name(crop.width() - layout.nameWidth - 5, crop.height() - layout.nameHeight - 10,
                     layout.nameWidth, layout.nameHeight);
    if (name.intersects(band)) {
        p.translate(-band.topLeft());
        p.setFont(layout.nameFont);
        p.setPen(Qt::black);
        // The opaque white background covers the schematic under the text.
        p.setBackgroundMode(Qt::OpaqueMode);
        p.setBackground(Qt::white);
        p.drawText(name, Qt::AlignLeft | Qt::AlignTop, s.session.programName);
    }
    return image;
}

namespace {
bool writeRows(const QImage& band, bool bottomUp, PictureEncoder& encoder) {
    for (int n = 0; n < band.height(); ++n) {
        // For a bottom-up encoder the band's rows go last to first; together with the reversed
        // band order the whole picture goes last row to first.
        const int y = bottomUp ? band.height() - 1 - n : n;
        const auto* row = reinterpret_cast<const QRgb*>(band.constScanLine(y));
        if (!encoder.pixels(row, band.width()) || !encoder.endRow())
            return false;
    }
    return true;
}
} // namespace

PictureWrite writePictureBands(const Editor& s, const PictureLayout& layout,
                               PictureEncoder& encoder, const PictureProgress& progress,
                               qint64 bandBytes) {
    const QRect crop = layout.crop.toRect().value_or(QRect());
    const int width = crop.width();
    const int height = crop.height();
    if (crop.isEmpty() || !encoder.begin(width, height))
        return PictureWrite::Failed;
    const bool bottomUp = encoder.bottomUp();
    const qint64 rowBytes = qint64(width) * 4;
    // Rows per band, and the widest piece of a row painted at once.
    const int bandRows = int(std::clamp<qint64>(bandBytes / rowBytes, 1, height));
    const int pieceWidth = int(std::clamp<qint64>(bandBytes / 4, 1, width));
    const int bands = (height + bandRows - 1) / bandRows;
    qint64 done = 0;
    for (int k = 0; k < bands; ++k) {
        // Bottom-up encoders take the last band first.
        const int index = bottomUp ? bands - 1 - k : k;
        const int top = index * bandRows;
        // The last band may be shorter: height 1000 and 524 rows a band give a second band of 476
        // rows.
        const int rows = std::min(bandRows, height - top);
        if (pieceWidth == width) {
            if (!writeRows(renderPictureBand(s, layout, QRect(0, top, width, rows)), bottomUp,
                           encoder))
                return PictureWrite::Failed;
        } else { // a row larger than a band: one row at a time, in pieces
            // Here bandRows is 1, because pieceWidth < width means bandBytes < rowBytes, so `top`
            // is the row itself.
            for (int x = 0; x < width; x += pieceWidth) {
                const QImage piece =
                    renderPictureBand(s, layout, QRect(x, top, std::min(pieceWidth, width - x), 1));
                if (!encoder.pixels(reinterpret_cast<const QRgb*>(piece.constScanLine(0)),
                                    piece.width()))
                    return PictureWrite::Failed;
            }
            if (!encoder.endRow())
                return PictureWrite::Failed;
        }
        done += rows;
        // A cancel returns without finish(); the caller discards what was written.
        if (progress && !progress(done, height))
            return PictureWrite::Cancelled;
    }
    return encoder.finish() ? PictureWrite::Written : PictureWrite::Failed;
}

} // namespace korvane
