#pragma once

#include <QByteArray>
#include <QString>

namespace korvane {

class Editor;

// Writes the element table to `fileName` in the format of fileFormat (1 binary, 2 text,
// 0 nothing) and makes the file the current document. A failed write is reported to the user
// and leaves the previous file and the title as they were; returns false then.
bool SaveScheme(Editor& s, const QString& fileName);

// Reads `fileName` into the table (the caller has emptied it) and returns whether the
// document was loaded. Messages go through the seam; on success the history is empty and
// the drawing surface covers the loaded elements. Sets fileFormat to the format it chose.
bool LoadScheme(Editor& s, const QString& fileName);

// LoadScheme after the file has been read: tells the formats apart by the first bytes, reads
// the data and ends a good load with a cleared history and the window laid out again.
bool loadSchemeData(Editor& s, const QByteArray& data);

} // namespace korvane
