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
    if (QFileInfo::exists(path)) {
        // Taking the lock for a moment tells whether another Korvane holds the file.
        QString reason;
        if (!LockedFile::tryOpen(path, LockedFile::Mode::Read, &reason)) {
            if (error)
                *error = writeFailure(path, reason);
            return false;
        }
    }
    QSaveFile file(path);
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
