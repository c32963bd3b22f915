/*
 * Reads a whole file through the platform's locking file wrapper and prints the wrapper's message
 * when opening or reading fails.
 */
#include "SharedFileRead.h"

#include "ErrorOutput.h"
#include "platform/os/FileLock.h"

namespace korvane::cli {

std::optional<QByteArray> readSharedFile(const QString& path, std::ostream& err) {
    QString error;
    QByteArray data;
    const auto file = LockedFile::open(path, LockedFile::Mode::Read, &error);
    if (!file || !file->readAll(&data, &error)) {
        printError(err, QStringLiteral("error: ") + error);
        return std::nullopt;
    }
    return data;
}

} // namespace korvane::cli
