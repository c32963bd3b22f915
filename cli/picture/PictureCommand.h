#pragma once

#include <QStringList>
#include <ostream>

namespace korvane::cli {

// `export FILE PICTURE`: the document's picture as BMP, PNG or SVG, with the levels it shows
// once settled. `args` is the whole command line after the program name; a QGuiApplication
// must exist (the picture's texts need fonts). Returns the exit code.
int runPictureExport(const QStringList& args, std::ostream& err);

} // namespace korvane::cli
