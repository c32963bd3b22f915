#pragma once

#include <QString>

namespace korvane {
class Editor;
}

namespace korvane::cli {

// Loads `path` into the (empty) table of `s` with the editor's reader: the file is locked for
// reading, shared with other readers, so a file that an editor holds is refused.
// Unlike the editor's Open it needs only read access, as nothing here writes the file back.
// Messages go through the seam; returns whether the document was loaded.
bool loadDocument(Editor& s, const QString& path);

} // namespace korvane::cli
