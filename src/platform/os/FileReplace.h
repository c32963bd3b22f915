#pragma once

#include <QByteArrayView>
#include <QString>

namespace korvane {

// Writes `data` as the whole content of `path` without ever leaving a half-written file:
// the data goes to a new file in the same folder, is put on the disk, and only then replaces
// the old file. Only where no file can be made beside it (a folder the user may not write)
// is the file written in place, after a complete copy of it has been put in the user's state
// folder (recoveryFolder); the copy is removed once the new content is on the disk, put back
// when a write fails, and found by the next start when the save was cut short. A file that
// another Korvane reads or holds, or that the user may not write, is not touched; while the
// file is written no other Korvane can read it. Every failure on the way (write, sync,
// close, rename) fails the whole; the old file is then left as it was, and `error` names
// the file and the reason.
bool replaceFileContents(const QString& path, QByteArrayView data, QString* error);

} // namespace korvane
