#include "FileReplace.h"

#include "FileLock.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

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
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = writeFailure(path, file.errorString());
        return false;
    }
    if (file.write(data) != data.size() || !file.flush()) {
        const QString reason = file.errorString();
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
