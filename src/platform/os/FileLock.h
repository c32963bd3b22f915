#pragma once

#include "model/PlatformServices.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

namespace korvane {

// A document file opened and locked against other Korvanes. Readers share the file, a
// writer or the editor's hold excludes everyone else. On Windows the share modes do it
// (readers share reading, a writer shares nothing); elsewhere an advisory record lock over
// the whole file (an open-file-description lock where the system has them, which network
// file systems pass on to their lock manager; a shared lock needs the file open for reading,
// an exclusive one for writing). Only regular files can be opened.
class LockedFile : public FileHold {
public:
    enum class Mode {
        Read,      // read only, shared: any number of readers at once, none while it is held
        ReadWrite, // read and write, exclusive: refused while anyone else reads or holds it
        Hold,      // ReadWrite where the user may write the file, else Read (read-only files)
    };

    // Files larger than this are refused before they are read: no document the editor makes
    // comes near it, and reading it costs a few times its size in memory.
    static constexpr qint64 kMaxReadSize = qint64(64) * 1024 * 1024;

    // nullptr on failure, with `error` naming the file and the system's reason.
    static std::unique_ptr<LockedFile> open(const QString& path, Mode mode, QString* error);
    // As open, with only the reason of a failure in `reason`.
    static std::unique_ptr<LockedFile> tryOpen(const QString& path, Mode mode, QString* reason);
    ~LockedFile() override;
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    // Whether the file was opened for writing (Hold falls back to reading only).
    bool writable() const { return writable_; }

    std::optional<FileIdentity> identity() const override;

    // Reads the whole file from its start; false on a read error or when the file is larger
    // than kMaxReadSize, with `error` naming the file and the reason.
    bool readAll(QByteArray* data, QString* error);

    // The message for a file that cannot be opened, naming it and the reason.
    static QString openFailure(const QString& path, const QString& reason);

private:
    LockedFile() = default;
    static std::unique_ptr<LockedFile> tryOpenOnce(const QString& path, bool write, QString* reason,
                                                   bool* writeRefused);
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
    bool writable_ = false;
    QString path_;
};

} // namespace korvane
