/*
 * Reads a file's identity (device, file number, size and last-write time) from an open file or
 * from a path. On Windows the path form opens a handle that asks for attributes only and reads the
 * identity through the handle form; elsewhere fstat and stat fill one struct that a shared helper
 * converts.
 */
#include "FileIdentity.h"

#include <QDir>
#include <QFile>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace korvane {

#ifdef _WIN32

std::optional<FileIdentity> fileIdentityOf(void* handle) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(static_cast<HANDLE>(handle), &info))
        return std::nullopt;
    FileIdentity id;
    id.device = info.dwVolumeSerialNumber;
    // The file index comes as two 32-bit halves; the high half goes into the upper 32 bits.
    id.file = (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    id.size = qint64((quint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    // The raw FILETIME count of 100-nanosecond ticks, so it compares only with other Windows
    // values.
    id.modified = qint64((quint64(info.ftLastWriteTime.dwHighDateTime) << 32) |
                         info.ftLastWriteTime.dwLowDateTime);
    return id;
}

std::optional<FileIdentity> fileIdentityAt(const QString& path) {
    // Reading attributes only: a file that another program holds without sharing opens too.
    const HANDLE h =
        CreateFileW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(path).utf16()),
                    FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return std::nullopt;
    // The handle is closed whether or not reading the identity through it succeeded.
    const auto id = fileIdentityOf(h);
    CloseHandle(h);
    return id;
}

#else

namespace {
FileIdentity identityOf(const struct stat& st) {
    FileIdentity id;
    id.device = quint64(st.st_dev);
    id.file = quint64(st.st_ino);
    id.size = qint64(st.st_size);
    // Seconds and nanoseconds folded into one nanosecond count: 2 s and 5 ns give 2000000005.
    id.modified = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return id;
}
} // namespace

std::optional<FileIdentity> fileIdentityOf(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return std::nullopt;
    return identityOf(st);
}

std::optional<FileIdentity> fileIdentityAt(const QString& path) {
    struct stat st {};
    // stat follows symbolic links, so a link's path gives its target's identity.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return identityOf(st);
}

#endif

} // namespace korvane
