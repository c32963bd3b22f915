#pragma once

#include <QImage>
#include <QString>

namespace korvane {

class State;

// The picture of the schematic: the export crop of the surface, painted by the same routine
// as the screen, without highlights, with the program's name in the lower right corner.
// Where the crop reaches beyond the surface the picture is white.
QImage renderPicture(const State& s);

// Writes the picture as a 24-bit BMP file, whatever the extension. On failure returns false
// and sets `error` to a message naming the file.
bool writePicture(const State& s, const QString& path, QString* error);

// "Сохранить схему как картинку".
void N42Click(State& s);

} // namespace korvane
