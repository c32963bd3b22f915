#pragma once

#include <QByteArray>
#include <QString>

namespace korvane {

// Writes `data` as the whole content of `path` without ever leaving a half-written file:
// the data goes to a temporary file in the same folder, is flushed, and only then replaces
// the old file. Only where no temporary file can be made beside it (a folder the user may
// not write) is the file written in place. A file that another Korvane reads or holds, or
// that the user may not write, is not touched; while the file is written no other Korvane
// can read it. On failure the old file is left as it was (after a failed in-place write, as
// far as the write got) and `error` names the file and the reason.
bool replaceFileContents(const QString& path, const QByteArray& data, QString* error);

} // namespace korvane
