#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

namespace korvane {

// The user's settings file where there is no registry (the file QSettings keeps on Linux),
// reached so that nothing found in its place can stop or harm the program:
// - only a regular file is read or replaced: a FIFO, a device, a folder, or a link to one of
//   them is never opened for reading nor replaced; a link to a regular file is followed (the
//   file it names is read and replaced, the link stays);
// - a file larger than kMaxSize is not read;
// - readers share and writers hold a lock on "<file>.lock" (the one QSettings takes), waiting
//   at most kLockWaitMs for another program to release it;
// - a write replaces the whole file at once: a new file in the same folder, synced, renamed
//   over the old one.
class SettingsFile {
public:
    // Far above the few short lines the program writes; a larger file is not its own.
    static constexpr qint64 kMaxSize = 64 * 1024;
    static constexpr int kLockWaitMs = 200;

    explicit SettingsFile(QString path) : path_(std::move(path)) {}
    const QString& path() const { return path_; }

    // The file's bytes, empty when there is no file; nullopt with the reason (in the user's
    // words, completing "... из файла X:") when something else stands in its place, it is too
    // large, locked or cannot be read.
    std::optional<QByteArray> read(QString* reason) const;

    // Replaces the file with change(its current bytes) under the lock, creating the folder
    // when needed; false with the reason when it cannot be read or written as above.
    bool update(const std::function<QByteArray(const QByteArray&)>& change, QString* reason) const;

private:
    QString path_;
};

} // namespace korvane
