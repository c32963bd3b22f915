#pragma once

#include <QByteArray>
#include <QString>

namespace korvane {

// Writes `data` as the whole content of `path` without ever leaving a half-written file:
// the data goes to a temporary file in the same folder, is flushed, and only then replaces
// the old file. A file that another Korvane holds is not touched. On failure the old file
// is left as it was and `error` names the file and the reason.
bool replaceFileContents(const QString& path, const QByteArray& data, QString* error);

} // namespace korvane
