#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <memory>

namespace korvane {

// A file opened directly with the system's calls, for the steps of a save, so that every
// step's failure is seen: each call returns false (or -1) and gives the system's reason in
// words. Destroying an open file closes it without a report; close() reports.
class SystemFile {
public:
    enum class Open {
        CreateNew, // a new file for writing; fails when the name exists
        Existing,  // an existing file for reading and writing (on Windows shared with no one)
        Read,      // an existing file for reading, shared with other readers
    };

    // nullptr on failure, with the reason; `refused` tells whether the system denied the
    // access (permissions, a read-only medium) rather than failing otherwise.
    static std::unique_ptr<SystemFile> open(const QString& path, Open how, QString* reason,
                                            bool* refused = nullptr);
    ~SystemFile();
    SystemFile(const SystemFile&) = delete;
    SystemFile& operator=(const SystemFile&) = delete;

    // Writes all of `data` at the current position.
    bool write(QByteArrayView data, QString* reason);
    // Up to `size` bytes at the current position: their number, 0 at the end, -1 on failure.
    qint64 read(char* buffer, qint64 size, QString* reason);
    // Puts the data written so far on the disk (fdatasync, FlushFileBuffers).
    bool sync(QString* reason);
    // Sets the size and moves the position to the start.
    bool truncateAndRewind(qint64 size, QString* reason);
    // Sets aside disk space for `size` bytes without changing the file's size, so that
    // writing that much cannot run out of space; true where the file system cannot do it.
    bool reserve(qint64 size, QString* reason);
    // Gives the file the permission bits of `path` (POSIX; nothing on Windows).
    void copyPermissionsOf(const QString& path);
    bool close(QString* reason);

private:
    SystemFile() = default;
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
};

// Renames `from` to `to`, replacing a file that `to` names.
bool renameReplacing(const QString& from, const QString& to, QString* reason);
// Puts the folder's entries (new, renamed, removed files) on the disk; nothing on Windows,
// whose renames are written through, and on file systems that cannot sync a folder.
bool syncFolder(const QString& folder, QString* reason);

} // namespace korvane
