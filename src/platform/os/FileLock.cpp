#include "FileLock.h"

#include <QDir>
#include <QFile>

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
} // namespace

QString LockedFile::openFailure(const QString& path, const QString& reason) {
    return QStringLiteral("Не удается открыть файл \"%1\". %2")
        .arg(QDir::toNativeSeparators(path), reason);
}

std::unique_ptr<LockedFile> LockedFile::open(const QString& path, Mode mode, QString* error) {
    QString reason;
    auto file = tryOpen(path, mode, &reason);
    if (!file && error)
        *error = openFailure(path, reason);
    return file;
}

#ifdef _WIN32

std::unique_ptr<LockedFile> LockedFile::tryOpen(const QString& path, Mode mode, QString* reason) {
    const DWORD access = mode == Mode::Read ? GENERIC_READ : (GENERIC_READ | GENERIC_WRITE);
    HANDLE h = CreateFileW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(path).utf16()),
                           access, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD err = GetLastError();
        if (reason)
            *reason =
                err == ERROR_SHARING_VIOLATION ? kBusy : qt_error_string(static_cast<int>(err));
        return nullptr;
    }
    if (GetFileType(h) != FILE_TYPE_DISK) {
        CloseHandle(h);
        if (reason)
            *reason = kNotAFile;
        return nullptr;
    }
    std::unique_ptr<LockedFile> f(new LockedFile);
    f->handle_ = h;
    f->path_ = path;
    return f;
}

LockedFile::~LockedFile() {
    if (handle_)
        CloseHandle(static_cast<HANDLE>(handle_));
}

bool LockedFile::readAll(QByteArray* data, QString* error) {
    data->clear();
    SetFilePointer(static_cast<HANDLE>(handle_), 0, nullptr, FILE_BEGIN);
    char buf[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(static_cast<HANDLE>(handle_), buf, sizeof buf, &got, nullptr)) {
            if (error)
                *error = readFailure(path_, qt_error_string(static_cast<int>(GetLastError())));
            return false;
        }
        if (got == 0)
            return true;
        data->append(buf, static_cast<qsizetype>(got));
    }
}

#else

std::unique_ptr<LockedFile> LockedFile::tryOpen(const QString& path, Mode mode, QString* reason) {
    const QByteArray native = QFile::encodeName(path);
    // Non-blocking, so that opening a pipe does not wait for a writer; a document is a
    // regular file, for which the flag changes nothing.
    const int flags = (mode == Mode::Read ? O_RDONLY : O_RDWR) | O_CLOEXEC | O_NONBLOCK;
    const int fd = ::open(native.constData(), flags);
    if (fd < 0) {
        if (reason)
            *reason = qt_error_string(errno);
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        if (reason)
            *reason = kNotAFile;
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (reason)
            *reason = err == EWOULDBLOCK ? kBusy : qt_error_string(err);
        return nullptr;
    }
    std::unique_ptr<LockedFile> f(new LockedFile);
    f->fd_ = fd;
    f->path_ = path;
    return f;
}

LockedFile::~LockedFile() {
    if (fd_ >= 0)
        ::close(fd_); // closing the descriptor drops the lock
}

bool LockedFile::readAll(QByteArray* data, QString* error) {
    data->clear();
    if (::lseek(fd_, 0, SEEK_SET) < 0) {
        if (error)
            *error = readFailure(path_, qt_error_string(errno));
        return false;
    }
    char buf[65536];
    for (;;) {
        const ssize_t got = ::read(fd_, buf, sizeof buf);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            if (error)
                *error = readFailure(path_, qt_error_string(errno));
            return false;
        }
        if (got == 0)
            return true;
        data->append(buf, static_cast<qsizetype>(got));
    }
}

#endif

} // namespace korvane
