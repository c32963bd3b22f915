#include "SettingsFile.h"

#ifndef _WIN32

#include "SystemFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace korvane {

namespace {

using Clock = std::chrono::steady_clock;

const QString kNotRegular = QStringLiteral("на его месте не обычный файл (папка, устройство или "
                                           "канал), и Korvane его не открывает");

QString tooLarge() {
    return QStringLiteral("он больше %1 КБ").arg(SettingsFile::kMaxSize / 1024);
}

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

bool fail(QString* reason, const QString& text) {
    if (reason)
        *reason = text;
    return false;
}

bool failErrno(QString* reason) {
    return fail(reason, qt_error_string(errno));
}

// A descriptor closed when it goes.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// Where the settings are: the path itself, or the regular file a link names.
struct Place {
    enum Kind { Missing, Regular, Other } kind = Missing;
    QString path;
};

// Looks at `path` without opening anything: false with the reason when it cannot be seen.
bool locate(const QString& path, Place* place, QString* reason) {
    struct stat st {};
    place->path = path;
    if (::lstat(native(path).constData(), &st) != 0) {
        place->kind = Place::Missing;
        return errno == ENOENT || errno == ENOTDIR || failErrno(reason);
    }
    if (S_ISLNK(st.st_mode)) {
        place->path = QFileInfo(path).canonicalFilePath(); // empty for a link to nothing
        if (place->path.isEmpty() || ::stat(native(place->path).constData(), &st) != 0) {
            place->kind = Place::Other;
            return true;
        }
    }
    place->kind = S_ISREG(st.st_mode) ? Place::Regular : Place::Other;
    return true;
}

// Reads the regular file at `path` (no link), at most kMaxSize bytes.
bool readRegular(const QString& path, QByteArray* bytes, struct stat* st, QString* reason) {
    // Not blocking and not following a link: whatever was put there since it was looked at
    // cannot stop the program or send it elsewhere.
    const Fd fd(::open(native(path).constData(),
                       O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0)
        return errno == ELOOP ? fail(reason, kNotRegular) : failErrno(reason);
    if (::fstat(fd.get(), st) != 0)
        return failErrno(reason);
    if (!S_ISREG(st->st_mode))
        return fail(reason, kNotRegular);
    if (st->st_size > SettingsFile::kMaxSize)
        return fail(reason, tooLarge());
    bytes->resize(SettingsFile::kMaxSize + 1);
    qsizetype got = 0;
    while (got < bytes->size()) {
        const ssize_t n = ::read(fd.get(), bytes->data() + got, std::size_t(bytes->size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return failErrno(reason);
        if (n == 0)
            break;
        got += n;
    }
    if (got > SettingsFile::kMaxSize) // it grew since
        return fail(reason, tooLarge());
    bytes->truncate(got);
    return true;
}

// The lock on "<file>.lock", released (and for a writer removed, as QSettings does) when it
// goes.
class SettingsLock {
public:
    ~SettingsLock() {
        if (fd_ >= 0 && exclusive_)
            ::unlink(native(path_).constData()); // before unlocking: no one locks a removed file
        if (fd_ >= 0)
            ::close(fd_);
    }

    // A reader's lock: nothing to take when there is no lock file.
    bool takeShared(const QString& file, QString* reason) { return take(file, false, reason); }
    // A writer's lock: the lock file is made when missing.
    bool takeExclusive(const QString& file, QString* reason) { return take(file, true, reason); }

private:
    bool take(const QString& file, bool exclusive, QString* reason) {
        path_ = file + QStringLiteral(".lock");
        exclusive_ = exclusive;
        const auto deadline = Clock::now() + std::chrono::milliseconds(SettingsFile::kLockWaitMs);
        for (;;) {
            const int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
                              (exclusive ? O_RDWR | O_CREAT : O_RDONLY);
            Fd fd(::open(native(path_).constData(), flags, 0644));
            if (fd.get() < 0) {
                if (!exclusive && (errno == ENOENT || errno == ENOTDIR))
                    return true;
                return errno == ELOOP ? fail(reason, lockNotRegular()) : failErrno(reason);
            }
            struct stat st {};
            if (::fstat(fd.get(), &st) != 0)
                return failErrno(reason);
            if (!S_ISREG(st.st_mode))
                return fail(reason, lockNotRegular());
            if (::flock(fd.get(), (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) {
                // A writer that held it may have removed the file meanwhile: only the lock on
                // the file the name still names counts.
                struct stat now {};
                if (!exclusive || (::lstat(native(path_).constData(), &now) == 0 &&
                                   now.st_ino == st.st_ino && now.st_dev == st.st_dev)) {
                    fd_ = fd.release();
                    return true;
                }
            } else if (errno != EWOULDBLOCK && errno != EINTR) {
                return failErrno(reason);
            }
            if (Clock::now() >= deadline)
                return fail(reason, QStringLiteral("его держит другая программа (файл \"%1\")")
                                        .arg(QDir::toNativeSeparators(path_)));
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    QString lockNotRegular() const {
        return QStringLiteral("на месте файла \"%1\" не обычный файл")
            .arg(QDir::toNativeSeparators(path_));
    }

    QString path_;
    bool exclusive_ = false;
    int fd_ = -1;
};

// Writes `bytes` to a new file in `target`'s folder, syncs it and renames it over `target`,
// which is a regular file or missing.
bool replaceWith(const QString& target, const QByteArray& bytes, const struct stat* old,
                 QString* reason) {
    QByteArray temp = native(QFileInfo(target).absolutePath() + QStringLiteral("/.") +
                             QFileInfo(target).fileName() + QStringLiteral(".XXXXXX"));
    Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.get() < 0)
        return failErrno(reason);
    const auto failRemoving = [&](QString* r) {
        const int err = errno;
        ::unlink(temp.constData());
        errno = err;
        return failErrno(r);
    };
    if (::fchmod(fd.get(), old ? old->st_mode & 07777 : 0644) != 0)
        return failRemoving(reason);
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n =
            ::write(fd.get(), bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return failRemoving(reason);
        done += n;
    }
    if (::fsync(fd.get()) != 0 || ::close(fd.release()) != 0)
        return failRemoving(reason);
    // Looked at once more just before: only a regular file or nothing is ever replaced.
    Place now;
    if (!locate(target, &now, reason) || now.kind == Place::Other || now.path != target) {
        ::unlink(temp.constData());
        return fail(reason, kNotRegular);
    }
    if (::rename(temp.constData(), native(target).constData()) != 0)
        return failRemoving(reason);
    syncFolder(QFileInfo(target).absolutePath(), nullptr); // the rename on the disk, if it can
    return true;
}

} // namespace

std::optional<QByteArray> SettingsFile::read(QString* reason) const {
    Place place;
    if (!locate(path_, &place, reason))
        return std::nullopt;
    if (place.kind == Place::Missing)
        return QByteArray();
    if (place.kind == Place::Other) {
        fail(reason, kNotRegular);
        return std::nullopt;
    }
    SettingsLock lock;
    if (!lock.takeShared(path_, reason))
        return std::nullopt;
    QByteArray bytes;
    struct stat st {};
    if (!readRegular(place.path, &bytes, &st, reason))
        return std::nullopt;
    return bytes;
}

bool SettingsFile::update(const std::function<QByteArray(const QByteArray&)>& change,
                          QString* reason) const {
    const QString folder = QFileInfo(path_).absolutePath();
    if (!QDir().mkpath(folder))
        return fail(reason, QStringLiteral("не удается создать папку \"%1\"")
                                .arg(QDir::toNativeSeparators(folder)));
    SettingsLock lock;
    if (!lock.takeExclusive(path_, reason))
        return false;
    Place place;
    if (!locate(path_, &place, reason))
        return false;
    if (place.kind == Place::Other)
        return fail(reason, kNotRegular);
    QByteArray current;
    struct stat st {};
    if (place.kind == Place::Regular && !readRegular(place.path, &current, &st, reason))
        return false;
    return replaceWith(place.path, change(current), place.kind == Place::Regular ? &st : nullptr,
                       reason);
}

} // namespace korvane

#endif // _WIN32
