#pragma once

#include "view/ExportCrop.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <functional>

namespace korvane {

class PictureEncoder;
class Editor;

// What a picture shows, measured once: the crop of the surface and the program's name in the
// platform's default font (not scaled), written 5 pixels from the right and 10 from the bottom.
struct PictureLayout {
    CropBox crop;
    QFont nameFont;
    int nameWidth = 0;
    int nameHeight = 0;
};

PictureLayout pictureLayout(const Editor& s);

// The pixels `band` (picture coordinates, inside the picture) of the picture, as an RGB32
// image of the band's size. Where the crop reaches beyond the surface the picture is white.
// The crop must fit an int (CropBox::toRect).
QImage renderPictureBand(const Editor& s, const PictureLayout& layout, const QRect& band);

// Told how many of the picture's rows are written; returns false to stop writing.
using PictureProgress = std::function<bool(qint64 done, qint64 total)>;

enum class PictureWrite { Written, Failed, Cancelled };

// About how much memory one painted band takes.
constexpr qint64 kBandBytes = 8 << 20;

// Paints the picture band by band, each band at most `bandBytes` of 32-bit pixels (a band
// is one row, cut in pieces, when a row is larger), and hands the rows to the encoder in its
// order. The crop must fit an int.
PictureWrite writePictureBands(const Editor& s, const PictureLayout& layout,
                               PictureEncoder& encoder, const PictureProgress& progress,
                               qint64 bandBytes = kBandBytes);

} // namespace korvane
