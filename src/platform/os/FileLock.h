#pragma once

#include "model/Ui.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace korvane {

// A file opened and locked so that no other Korvane can open it: on Windows it is opened
// with share mode none, elsewhere it carries an exclusive advisory lock that every Korvane
// takes before it reads or writes a document. Only regular files can be opened.
class LockedFile : public FileHold {
public:
    enum class Mode { Read, ReadWrite };

    // nullptr on failure, with `error` naming the file and the system's reason.
    static std::unique_ptr<LockedFile> open(const QString& path, Mode mode, QString* error);
    // As open, with only the reason of a failure in `reason`.
    static std::unique_ptr<LockedFile> tryOpen(const QString& path, Mode mode, QString* reason);
    ~LockedFile() override;
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    // Reads the whole file from its start; false on a read error.
    bool readAll(QByteArray* data, QString* error);

    // The message for a file that cannot be opened, naming it and the reason.
    static QString openFailure(const QString& path, const QString& reason);

private:
    LockedFile() = default;
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
    QString path_;
};

} // namespace korvane
