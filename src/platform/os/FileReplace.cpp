#include "FileReplace.h"

#include "FileLock.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

namespace korvane {

namespace {
QString writeFailure(const QString& path, const QString& reason) {
    return QStringLiteral("Не удается сохранить файл \"%1\". %2")
        .arg(QDir::toNativeSeparators(path), reason);
}
} // namespace

bool replaceFileContents(const QString& path, const QByteArray& data, QString* error) {
    // The exclusive lock tells whether another Korvane reads or holds the file and whether
    // the user may write it; kept during the write, it keeps readers from half a file when
    // the file has to be written in place.
    std::unique_ptr<LockedFile> lock;
    if (QFileInfo::exists(path)) {
        QString reason;
        lock = LockedFile::tryOpen(path, LockedFile::Mode::ReadWrite, &reason);
        if (!lock) {
            if (error)
                *error = writeFailure(path, reason);
            return false;
        }
#ifdef _WIN32
        lock.reset(); // an open handle that shares nothing would keep the file from being replaced
#endif
    }
    QSaveFile file(path);
    file.setDirectWriteFallback(true); // used only when the temporary file cannot be created
    // Unbuffered, so that a failing write leaves the system's reason in errno.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = writeFailure(path, file.errorString());
        return false;
    }
    errno = 0;
    if (file.write(data) != data.size() || !file.flush()) {
        const int err = errno;
        const QString reason = err != 0 ? qt_error_string(err) : file.errorString();
        file.cancelWriting();
        file.commit(); // discards the temporary file
        if (error)
            *error = writeFailure(path, reason);
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = writeFailure(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace korvane
