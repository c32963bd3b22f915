#include "FileLock.h"

#include <QDir>
#include <QFile>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace korvane {

namespace {
QString failure(const QString& path, const QString& reason) {
    return QStringLiteral("Не удается открыть файл \"%1\". %2")
        .arg(QDir::toNativeSeparators(path), reason);
}
} // namespace

#ifdef _WIN32

std::unique_ptr<LockedFile> LockedFile::open(const QString& path, Mode mode, QString* error) {
    const DWORD access = mode == Mode::Read ? GENERIC_READ : (GENERIC_READ | GENERIC_WRITE);
    HANDLE h = CreateFileW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(path).utf16()),
                           access, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        if (error)
            *error = failure(path, QStringLiteral("Код ошибки %1.").arg(GetLastError()));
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
                *error = failure(path_, QStringLiteral("Код ошибки %1.").arg(GetLastError()));
            return false;
        }
        if (got == 0)
            return true;
        data->append(buf, static_cast<qsizetype>(got));
    }
}

#else

std::unique_ptr<LockedFile> LockedFile::open(const QString& path, Mode mode, QString* error) {
    const QByteArray native = QFile::encodeName(path);
    const int flags = (mode == Mode::Read ? O_RDONLY : O_RDWR) | O_CLOEXEC;
    const int fd = ::open(native.constData(), flags);
    if (fd < 0) {
        if (error)
            *error = failure(path, QString::fromLocal8Bit(std::strerror(errno)));
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (error)
            *error =
                failure(path, err == EWOULDBLOCK ? QStringLiteral("Файл занят другим процессом.")
                                                 : QString::fromLocal8Bit(std::strerror(err)));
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
            *error = failure(path_, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    char buf[65536];
    for (;;) {
        const ssize_t got = ::read(fd_, buf, sizeof buf);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            if (error)
                *error = failure(path_, QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        if (got == 0)
            return true;
        data->append(buf, static_cast<qsizetype>(got));
    }
}

#endif

} // namespace korvane
