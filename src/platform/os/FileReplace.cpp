#include "FileReplace.h"

#include "FileLock.h"
#include "RecoveryCopy.h"
#include "SystemFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

namespace korvane {

namespace {

QString writeFailure(const QString& path, const QString& reason) {
    return QStringLiteral("Не удается сохранить файл \"%1\". %2")
        .arg(QDir::toNativeSeparators(path), reason);
}

QString copyFailure(const QString& path, const QString& reason) {
    return writeFailure(
        path, QStringLiteral("В папку этого файла записывать нельзя, поэтому его пришлось бы "
                             "переписать на месте, а его запасную копию сделать не удалось: "
                             "%1\nСохраните схему в другую папку командой \"Сохранить как...\".")
                  .arg(reason));
}

QString copyKeptAt(const QString& copy) {
    return QStringLiteral("\nФайл мог быть испорчен. Копия файла, каким он был до сохранения: "
                          "\"%1\".")
        .arg(QDir::toNativeSeparators(copy));
}

bool fail(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

// Tests stop a save between its steps to kill it there; nothing else sets this variable.
void pauseBetweenSteps() {
    static const int pause = qEnvironmentVariableIntValue("KORVANE_TEST_SAVE_STEP_PAUSE_MS");
    if (pause > 0)
        QThread::msleep(static_cast<unsigned long>(pause));
}

// The file a chain of links ends at (`path` itself when it is no link); a dangling link's
// target is where a new file goes.
QString linkTarget(const QString& path) {
    QString at = path;
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo info(at);
        if (!info.isSymLink())
            break;
        at = info.symLinkTarget();
    }
    return at;
}

// A new file beside `path` for the content, under a name not used so far.
std::unique_ptr<SystemFile> createBeside(const QString& path, QString* temp, QString* reason,
                                         bool* refused) {
    for (int attempt = 0;; ++attempt) {
        *temp = path + QStringLiteral(".korvane-") +
                QString::number(QRandomGenerator::global()->bounded(1u << 30), 36);
        auto file = SystemFile::open(*temp, SystemFile::Open::CreateNew, reason, refused);
        if (file || attempt == 20 || !QFileInfo::exists(*temp))
            return file;
    }
}

// Truncates the open file and writes `data` into it, on the disk when it returns true.
// `touched` tells whether the file was changed.
bool overwrite(SystemFile& file, QByteArrayView data, QString* reason, bool* touched) {
    // Space for the new content is set aside while the file still holds the old one.
    if (!file.reserve(data.size(), reason))
        return false;
    *touched = true;
    if (!file.truncateAndRewind(0, reason))
        return false;
    pauseBetweenSteps();
    if (!file.write(data, reason))
        return false;
    pauseBetweenSteps();
    return file.sync(reason) && file.close(reason);
}

// Puts the copy back after a failed overwrite; true when the file is as it was.
bool putBack(const QString& path, const RecoveryCopy& copy) {
    QString reason;
    const auto file = SystemFile::open(path, SystemFile::Open::Existing, &reason);
    return file && copy.restoreInto(*file, &reason) && file->close(&reason);
}

// Where no file can be made beside `path`: writes it in place, after a complete copy of it
// has been put in the user's state folder, which is removed once the new content is on the
// disk. A write that fails puts the copy back. Messages call the file `named`.
bool writeInPlace(const QString& path, QByteArrayView data, QString* error, const QString& named) {
    QString reason;
    const auto copy = RecoveryCopy::make(path, data, &reason);
    if (!copy)
        return fail(error, copyFailure(named, reason));
    pauseBetweenSteps();
    bool written = false;
    bool touched = false;
    {
        const auto file = SystemFile::open(path, SystemFile::Open::Existing, &reason);
        written = file && overwrite(*file, data, &reason, &touched);
    }
    if (written || !touched || putBack(path, *copy)) {
        pauseBetweenSteps();
        copy->discard();
        return written || fail(error, writeFailure(named, reason));
    }
    return fail(error, writeFailure(named, reason) + copyKeptAt(copy->copyPath()));
}

} // namespace

bool replaceFileContents(const QString& path, QByteArrayView data, QString* error) {
    // A link stays a link: its target is the file written. Messages name the path as given.
    const QString target = linkTarget(path);
    // The exclusive lock tells whether another Korvane reads or holds the file and whether
    // the user may write it; kept during the write, it keeps readers from half a file when
    // the file has to be written in place.
    std::unique_ptr<LockedFile> lock;
    const bool exists = QFileInfo::exists(target);
    if (exists) {
        QString reason;
        lock = LockedFile::tryOpen(target, LockedFile::Mode::ReadWrite, &reason);
        if (!lock)
            return fail(error, writeFailure(path, reason));
#ifdef _WIN32
        lock.reset(); // a handle that shares nothing would keep the file from being replaced
#endif
    }
    QString reason;
    QString temp;
    bool refused = false;
    auto file = createBeside(target, &temp, &reason, &refused);
    if (!file) {
        if (exists && refused)
            return writeInPlace(target, data, error, path);
        return fail(error, writeFailure(path, reason));
    }
    if (exists)
        file->copyPermissionsOf(target);
    // Each step must succeed before the old file is replaced; until then it stays as it was.
    if (!file->write(data, &reason) || !file->sync(&reason) || !file->close(&reason) ||
        !renameReplacing(temp, target, &reason)) {
        file.reset();
        QFile::remove(temp);
        return fail(error, writeFailure(path, reason));
    }
    if (!syncFolder(QFileInfo(target).absolutePath(), &reason))
        return fail(error, writeFailure(path, reason));
    return true;
}

} // namespace korvane
