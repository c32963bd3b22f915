/*
 * Opens a file, holds it against other opens and reads it whole up to kMaxReadSize bytes. On
 * Windows the hold is the open's sharing mode; elsewhere it is a non-blocking whole-file lock, an
 * open-file-description record lock where F_OFD_SETLK exists and flock otherwise. open wraps
 * tryOpen, which wraps the per-platform tryOpenOnce; failures come back as messages for the user
 * naming the file, in native separators, and the reason.
 */
#include "FileLock.h"

#include "FileIdentity.h"

#include <QDir>
#include <QFile>
#include <algorithm>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace korvane {

namespace {
const QString kNotAFile = QStringLiteral("Это не обычный файл.");
const QString kBusy = QStringLiteral("Файл занят другим процессом.");

QString readFailure(const QString& path, const QString& reason) {
    return QStringLiteral("Не удается прочитать файл \"%1\". %2")
        .arg(QDir::toNativeSeparators(path), reason);
}

// The limit is shown in whole mebibytes; integer division rounds any remainder down.
QString tooLarge(const QString& path) {
    return readFailure(path, QStringLiteral("Файл больше %1 МБ: такие большие файлы Korvane "
                                            "не читает.")
                                 .arg(LockedFile::kMaxReadSize / (1024 * 1024)));
}

// Appends up to the size limit; false when the data would pass it.
bool appendBounded(QByteArray* data, const char* bytes, qint64 count) {
    // Checked before appending, so data never holds more than kMaxReadSize bytes; on false nothing
    // of this chunk is added.
    if (data->size() + count > LockedFile::kMaxReadSize)
        return false;
    data->append(bytes, static_cast<qsizetype>(count));
    return true;
}
} // namespace

QString LockedFile::openFailure(const QString& path, const QString& reason) {
    return QStringLiteral("Не удается открыть файл \"%1\". %2")
        .arg(QDir::toNativeSeparators(path), reason);
}

std::optional<FileIdentity> LockedFile::identity() const {
#ifdef _WIN32
    return fileIdentityOf(handle_);
#else
    return fileIdentityOf(fd_);
#endif
}

// error is written only on failure and only when non-null; the reason is the last attempt's.
std::unique_ptr<LockedFile> LockedFile::open(const QString& path, Mode mode, QString* error) {
    QString reason;
    auto file = tryOpen(path, mode, &reason);
    if (!file && error)
        *error = openFailure(path, reason);
    return file;
}

std::unique_ptr<LockedFile> LockedFile::tryOpen(const QString& path, Mode mode, QString* reason) {
    bool writeRefused = false;
    // Every mode but Read first asks for write access, which on both platforms also means an
    // exclusive hold.
    auto file = tryOpenOnce(path, mode != Mode::Read, reason, &writeRefused);
    // A file the user may read but not write (permissions, a read-only medium) is held for
    // reading; others may then read it too.
    if (!file && mode == Mode::Hold && writeRefused)
        file = tryOpenOnce(path, false, reason, nullptr);
    // When the read-only retry fails too, reason describes that retry, not the refused write.
    return file;
}

#ifdef _WIN32

std::unique_ptr<LockedFile> LockedFile::tryOpenOnce(const QString& path, bool write,
                                                    QString* reason, bool* writeRefused) {
    const DWORD access = write ? (GENERIC_READ | GENERIC_WRITE) : GENERIC_READ;
    // Writing shares nothing, so any other open fails; reading shares reads only, so others may
    // read but no one can open it for writing.
    const DWORD share = write ? 0 : FILE_SHARE_READ;
    HANDLE h = CreateFileW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(path).utf16()),
                           access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD err = GetLastError();
        // Only a refused write access counts; a sharing violation is reported as busy and does not
        // lead to the read-only retry.
        if (writeRefused)
            *writeRefused = write && (err == ERROR_ACCESS_DENIED || err == ERROR_WRITE_PROTECT);
        if (reason)
            *reason =
                err == ERROR_SHARING_VIOLATION ? kBusy : qt_error_string(static_cast<int>(err));
        return nullptr;
    }
    // Pipes, consoles and other devices are refused and their handle closed, so only disk files
    // are held.
    if (GetFileType(h) != FILE_TYPE_DISK) {
        CloseHandle(h);
        if (reason)
            *reason = kNotAFile;
        return nullptr;
    }
    std::unique_ptr<LockedFile> f(new LockedFile);
    f->handle_ = h;
    f->writable_ = write;
    f->path_ = path;
    return f;
}

LockedFile::~LockedFile() {
    if (handle_)
        CloseHandle(static_cast<HANDLE>(handle_));
}

bool LockedFile::readAll(QByteArray* data, QString* error) {
    data->clear();
    const HANDLE h = static_cast<HANDLE>(handle_);
    LARGE_INTEGER size{};
    // A file already over the limit fails before any read; if the size query fails, size stays 0
    // and appendBounded still bounds the read.
    if (GetFileSizeEx(h, &size) && size.QuadPart > kMaxReadSize) {
        if (error)
            *error = tooLarge(path_);
        return false;
    }
    data->reserve(static_cast<qsizetype>(std::max<LONGLONG>(size.QuadPart, 0)));
    // Rewinds so each call reads from the first byte, whatever earlier reads left.
    SetFilePointer(h, 0, nullptr, FILE_BEGIN);
    char buf[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(h, buf, sizeof buf, &got, nullptr)) {
            if (error)
                *error = readFailure(path_, qt_error_string(static_cast<int>(GetLastError())));
            return false;
        }
        // A successful read of zero bytes marks the end of the file.
        if (got == 0)
            return true;
        if (!appendBounded(data, buf, got)) { // the file grew while it was read
            data->clear();
            if (error)
                *error = tooLarge(path_);
            return false;
        }
    }
}

#else

namespace {

// Locks the whole file, shared or exclusive, without waiting. Returns 0 or the errno.
int lockWholeFile(int fd, bool exclusive) {
#ifdef F_OFD_SETLK
    // Record locks of the open file description: they conflict between two opens in one
    // process too, are released when the description is closed, and NFS honours them.
    struct flock lock {};
    // Exclusive for a writable open and shared for a read-only one, so readers may share a file
    // but a writer excludes everyone.
    lock.l_type = exclusive ? F_WRLCK : F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0; // to the end, however the file grows
    if (::fcntl(fd, F_OFD_SETLK, &lock) == 0)
        return 0;
#else
    // LOCK_NB makes a held lock fail at once with an errno instead of waiting.
    if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0)
        return 0;
#endif
    return errno;
}

} // namespace

std::unique_ptr<LockedFile> LockedFile::tryOpenOnce(const QString& path, bool write,
                                                    QString* reason, bool* writeRefused) {
    const QByteArray native = QFile::encodeName(path);
    // Non-blocking, so that opening a pipe does not wait for a writer; a document is a
    // regular file, for which the flag changes nothing.
    const int fd = ::open(native.constData(), (write ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int err = errno;
        if (writeRefused)
            *writeRefused = write && (err == EACCES || err == EPERM || err == EROFS);
        if (reason)
            *reason = qt_error_string(err);
        return nullptr;
    }
    struct stat st {};
    // The type is checked on the opened descriptor, so it describes the file actually opened;
    // directories, FIFOs and devices are refused.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        if (reason)
            *reason = kNotAFile;
        return nullptr;
    }
    if (const int err = lockWholeFile(fd, write)) {
        ::close(fd);
        if (reason)
            *reason =
                err == EAGAIN || err == EACCES || err == EWOULDBLOCK ? kBusy : qt_error_string(err);
        return nullptr;
    }
    std::unique_ptr<LockedFile> f(new LockedFile);
    f->fd_ = fd;
    f->writable_ = write;
    f->path_ = path;
    return f;
}

LockedFile::~LockedFile() {
    if (fd_ >= 0)
        ::close(fd_); // closing the only descriptor of the description drops the lock
}

bool LockedFile::readAll(QByteArray* data, QString* error) {
    data->clear();
    struct stat st {};
    // If fstat fails the size stays 0, so nothing is reserved and only appendBounded limits the
    // read.
    if (::fstat(fd_, &st) == 0 && st.st_size > kMaxReadSize) {
        if (error)
            *error = tooLarge(path_);
        return false;
    }
    if (::lseek(fd_, 0, SEEK_SET) < 0) {
        if (error)
            *error = readFailure(path_, qt_error_string(errno));
        return false;
    }
    data->reserve(static_cast<qsizetype>(std::max<off_t>(st.st_size, 0)));
    char buf[65536];
    for (;;) {
        const ssize_t got = ::read(fd_, buf, sizeof buf);
        if (got < 0) {
            // A read interrupted by a signal is tried again.
            if (errno == EINTR)
                continue;
            if (error)
                *error = readFailure(path_, qt_error_string(errno));
            return false;
        }
        if (got == 0)
            return true;
        if (!appendBounded(data, buf, got)) { // the file grew while it was read
            // No partial content is left in data after a failure.
            data->clear();
            if (error)
                *error = tooLarge(path_);
            return false;
        }
    }
}

#endif

} // namespace korvane
