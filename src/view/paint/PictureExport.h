#pragma once

#include "PictureBands.h"

#include <QImage>
#include <QString>
#include <optional>

namespace korvane {

class Editor;

enum class PictureFormat { Bmp, Png, Svg };

// The format a file name's extension names (.bmp, .png or .svg, in any case); nullopt for
// any other extension or none.
std::optional<PictureFormat> pictureFormatOfName(const QString& path);

// The picture of the schematic, whole: the export crop of the surface, painted by the same
// routine as the screen, without highlights, with the program's name in the lower right
// corner. Only for pictures known to be small; files are written band by band.
QImage renderPicture(const Editor& s);

// Why the picture cannot be written to `path` in `format`, decided before anything is
// painted or written: a picture whose 24-bit BMP would not fit the format's 32-bit sizes (the
// PNG holds the same pixels and is refused alike), or whose sides do not fit an int. Empty
// when it can be written.
QString pictureRefusal(const Editor& s, PictureFormat format, const QString& path);

// Writes the picture: a 24-bit BMP or an RGB PNG painted band by band, or an SVG drawn with
// vector shapes and text. The file appears only when it is complete. On failure `error` is
// set to a message naming the file; a cancelled write leaves no file and no message.
PictureWrite writePicture(const Editor& s, const QString& path, PictureFormat format,
                          QString* error, const PictureProgress& progress = {});

// "Сохранить схему как картинку".
void savePicture(Editor& s);

} // namespace korvane
