/*
 * Wraps the system's own file calls, Windows handles from CreateFileW or POSIX descriptors, so
 * that each step of a save reports its own failure as false or -1 plus the system's error text.
 * The text comes from one local fail helper per platform. open() picks access, sharing or flags
 * from the Open mode and hands back an object that owns the handle or descriptor. That object is
 * closed either by close(), which reports, or by the destructor, which does not. renameReplacing
 * and syncFolder work on paths rather than on an open file.
 */
#include "SystemFile.h"

#include <QDir>
#include <QFile>
#include <algorithm>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace korvane {

#ifdef _WIN32

namespace {
// Points into the QString's own UTF-16 storage, so the pointer is valid only while that QString
// lives; callers pass a local or a temporary used within the same full expression.
LPCWSTR nativePath(const QString& path) {
    return reinterpret_cast<LPCWSTR>(path.utf16());
}

// Always returns false, so callers can write `ok || fail(reason)`; it reads GetLastError, so no
// other system call may come between the failure and this call.
bool fail(QString* reason) {
    if (reason)
        *reason = qt_error_string(static_cast<int>(GetLastError()));
    return false;
}
} // namespace

// Existing opens for reading and writing with a share mode of 0, so no other opener gets the file
// while it is held. CreateNew opens write-only and fails when the name exists. Read shares only
// with other readers.
std::unique_ptr<SystemFile> SystemFile::open(const QString& path, Open how, QString* reason,
                                             bool* refused) {
    const QString native = QDir::toNativeSeparators(path);
    DWORD access = GENERIC_READ | GENERIC_WRITE;
    DWORD share = 0;
    DWORD disposition = OPEN_EXISTING;
    if (how == Open::CreateNew) {
        access = GENERIC_WRITE;
        disposition = CREATE_NEW;
    } else if (how == Open::Read) {
        access = GENERIC_READ;
        share = FILE_SHARE_READ;
    }
    const HANDLE h = CreateFileW(nativePath(native), access, share, nullptr, disposition,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD err = GetLastError();
        // Only access-denied and write-protect count as refusals; a missing file, a bad name and
        // the like leave it false.
        if (refused)
            *refused = err == ERROR_ACCESS_DENIED || err == ERROR_WRITE_PROTECT;
        if (reason)
            *reason = qt_error_string(static_cast<int>(err));
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<SystemFile> file(new SystemFile);
    file->handle_ = h;
    return file;
}

SystemFile::~SystemFile() {
    if (handle_)
        CloseHandle(static_cast<HANDLE>(handle_));
}

bool SystemFile::write(QByteArrayView data, QString* reason) {
    const char* at = data.data();
    qint64 left = data.size();
    while (left > 0) {
        // Each call writes at most 2^30 bytes so the count fits a DWORD; a 3 GiB write takes at
        // least three calls. The loop then advances by what was actually written.
        const DWORD chunk = static_cast<DWORD>(std::min<qint64>(left, qint64(1) << 30));
        DWORD written = 0;
        if (!WriteFile(static_cast<HANDLE>(handle_), at, chunk, &written, nullptr))
            return fail(reason);
        at += written;
        left -= written;
    }
    return true;
}

// One ReadFile call, so fewer than `size` bytes may come back even before the end; 0 means the end
// of the file.
qint64 SystemFile::read(char* buffer, qint64 size, QString* reason) {
    DWORD got = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<qint64>(size, qint64(1) << 30));
    if (!ReadFile(static_cast<HANDLE>(handle_), buffer, chunk, &got, nullptr)) {
        fail(reason);
        return -1;
    }
    return got;
}

bool SystemFile::sync(QString* reason) {
    return FlushFileBuffers(static_cast<HANDLE>(handle_)) || fail(reason);
}

// SetEndOfFile cuts the file at the current pointer, so the pointer goes to `size` first and back
// to 0 afterwards. With size 0 the file is emptied.
bool SystemFile::truncateAndRewind(qint64 size, QString* reason) {
    const HANDLE h = static_cast<HANDLE>(handle_);
    LARGE_INTEGER at{};
    at.QuadPart = size;
    if (!SetFilePointerEx(h, at, nullptr, FILE_BEGIN) || !SetEndOfFile(h))
        return fail(reason);
    at.QuadPart = 0;
    return SetFilePointerEx(h, at, nullptr, FILE_BEGIN) || fail(reason);
}

bool SystemFile::reserve(qint64 size, QString* reason) {
    FILE_ALLOCATION_INFO info{};
    info.AllocationSize.QuadPart = size;
    if (SetFileInformationByHandle(static_cast<HANDLE>(handle_), FileAllocationInfo, &info,
                                   sizeof info))
        return true;
    // Only a full disk is a failure; any other refusal is taken as the file system not supporting
    // the reservation.
    const DWORD err = GetLastError();
    if (err != ERROR_DISK_FULL && err != ERROR_HANDLE_DISK_FULL)
        return true; // the file system cannot reserve space
    if (reason)
        *reason = qt_error_string(static_cast<int>(err));
    return false;
}

void SystemFile::copyPermissionsOf(const QString&) {}

// The handle is cleared before CloseHandle, so the destructor never closes it a second time, even
// when CloseHandle fails.
bool SystemFile::close(QString* reason) {
    const HANDLE h = static_cast<HANDLE>(handle_);
    handle_ = nullptr;
    return CloseHandle(h) || fail(reason);
}

// MOVEFILE_WRITE_THROUGH returns only once the move is on the disk, which is why syncFolder has
// nothing to do on Windows.
bool renameReplacing(const QString& from, const QString& to, QString* reason) {
    return MoveFileExW(nativePath(QDir::toNativeSeparators(from)),
                       nativePath(QDir::toNativeSeparators(to)),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ||
           fail(reason);
}

bool syncFolder(const QString&, QString*) {
    return true;
}

#else

namespace {
// The default argument is evaluated at each call, so fail(reason) reports errno as it stands at
// that moment.
bool fail(QString* reason, int err = errno) {
    if (reason)
        *reason = qt_error_string(err);
    return false;
}
} // namespace

std::unique_ptr<SystemFile> SystemFile::open(const QString& path, Open how, QString* reason,
                                             bool* refused) {
    int flags = O_RDWR;
    if (how == Open::CreateNew)
        flags = O_WRONLY | O_CREAT | O_EXCL;
    else if (how == Open::Read)
        flags = O_RDONLY;
    // O_CLOEXEC keeps the descriptor out of programs started later; the 0666 mode applies only
    // with O_CREAT and is narrowed by the umask.
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, 0666);
    if (fd < 0) {
        // errno is saved at once so that the refusal test and the reason see the same error.
        const int err = errno;
        if (refused)
            *refused = err == EACCES || err == EPERM || err == EROFS;
        fail(reason, err);
        return nullptr;
    }
    std::unique_ptr<SystemFile> file(new SystemFile);
    file->fd_ = fd;
    return file;
}

SystemFile::~SystemFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool SystemFile::write(QByteArrayView data, QString* reason) {
    const char* at = data.data();
    qint64 left = data.size();
    while (left > 0) {
        const ssize_t written =
            ::write(fd_, at, static_cast<size_t>(std::min<qint64>(left, qint64(1) << 30)));
        // A write interrupted by a signal is retried. A write of 0 bytes is reported as ENOSPC, so
        // the loop cannot spin without progress.
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return fail(reason);
        if (written == 0)
            return fail(reason, ENOSPC);
        at += written;
        left -= written;
    }
    return true;
}

qint64 SystemFile::read(char* buffer, qint64 size, QString* reason) {
    for (;;) {
        // Retries only when interrupted by a signal; a short read is returned as it is.
        const ssize_t got = ::read(fd_, buffer, static_cast<size_t>(size));
        if (got >= 0)
            return got;
        if (errno != EINTR) {
            fail(reason);
            return -1;
        }
    }
}

bool SystemFile::sync(QString* reason) {
#ifdef __linux__
    // On Linux fdatasync skips metadata that is not needed to read the data back; elsewhere fsync
    // is used.
    return ::fdatasync(fd_) == 0 || fail(reason);
#else
    return ::fsync(fd_) == 0 || fail(reason);
#endif
}

bool SystemFile::truncateAndRewind(qint64 size, QString* reason) {
    if (::ftruncate(fd_, static_cast<off_t>(size)) != 0)
        return fail(reason);
    // ftruncate does not move the offset, so it is reset separately; lseek returns the new offset,
    // which must be 0.
    return ::lseek(fd_, 0, SEEK_SET) == 0 || fail(reason);
}

bool SystemFile::reserve(qint64 size, QString* reason) {
#ifdef __linux__
    // Keeps the size: the file must read as before until it is truncated.
    if (size <= 0 || ::fallocate(fd_, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) == 0)
        return true;
    // These errors mean the file system or kernel lacks the call; others, such as ENOSPC, are
    // failures.
    if (errno == EOPNOTSUPP || errno == ENOSYS || errno == EINVAL)
        return true; // the file system cannot reserve space
    return fail(reason);
#else
    // posix_fallocate would grow the file; other systems write without a reservation.
    Q_UNUSED(size);
    Q_UNUSED(reason);
    return true;
#endif
}

void SystemFile::copyPermissionsOf(const QString& path) {
    struct stat st {};
    // The mask keeps the permission, setuid, setgid and sticky bits and drops the file-type bits;
    // when stat fails the file keeps the mode it was created with.
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        ::fchmod(fd_, st.st_mode & 07777);
}

bool SystemFile::close(QString* reason) {
    // fd_ is cleared first so the destructor will not close the descriptor again.
    const int fd = fd_;
    fd_ = -1;
    // The descriptor is gone whatever close returns; an error means written data may be lost.
    return ::close(fd) == 0 || fail(reason);
}

bool renameReplacing(const QString& from, const QString& to, QString* reason) {
    // rename replaces an existing `to` in one step.
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0 ||
           fail(reason);
}

bool syncFolder(const QString& folder, QString* reason) {
    // A folder is opened read-only just to fsync its entries.
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return fail(reason);
    const int result = ::fsync(fd);
    // errno is saved before ::close, which may overwrite it.
    const int err = errno;
    ::close(fd);
    if (result == 0 || err == EINVAL || err == ENOTSUP || err == EBADF)
        return true; // some file systems cannot sync a folder
    return fail(reason, err);
}

#endif

} // namespace korvane
