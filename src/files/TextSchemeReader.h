#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace korvane {

class Editor;

// Reads a whole text document into the table. Returns false when the load must end
// unsuccessfully (the version question answered No, a full table, a damaged file); messages
// and the question go through the seam. A newer version stops reading but still succeeds.
// A file without any version line whose first non-empty line is not "!<KVSF>" gets the
// version question once, after reading.
bool readTextScheme(Editor& s, const QByteArray& data);

// The number of a version line: the text after the first "Ver:" up to the first ";",
// trimmed, read as a leading decimal integer; 0 when there is none.
int textVersionNumber(QStringView line);

} // namespace korvane
