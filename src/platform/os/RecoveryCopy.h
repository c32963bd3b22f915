#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>
#include <vector>

namespace korvane {

class LockedFile;
class SystemFile;

// Where the copies of files written in place are kept: the user's state folder,
// $XDG_STATE_HOME (~/.local/state when unset)/Pelmora/Korvane/recovery on Linux,
// %LOCALAPPDATA%\Pelmora\Korvane\recovery on Windows. One folder per copy holds the copy
// under the file's own name and "origin" (the file's path, the size and SHA-256 of the
// content being written); a sibling "<folder>.lock" is locked while its save runs.
QString recoveryFolder();

// A complete copy of a file that is about to be written in place, kept on the disk until the
// new content is complete and on the disk too, so that a save cut short (the program killed,
// the system down, the disk full) always leaves the file or its copy whole.
class RecoveryCopy {
public:
    // Copies `original` (which the caller keeps from other writers) and notes what is about
    // to be written; everything is on the disk when it returns. nullptr with the reason when
    // the copy cannot be made.
    static std::unique_ptr<RecoveryCopy> make(const QString& original, QByteArrayView newContent,
                                              QString* reason);
    // Ends the save's claim on the copy; the copy stays unless discard() ran.
    ~RecoveryCopy();
    RecoveryCopy(const RecoveryCopy&) = delete;
    RecoveryCopy& operator=(const RecoveryCopy&) = delete;

    const QString& copyPath() const { return copy_; }
    // Writes the copy over `target` (the original, opened for writing) and syncs it.
    bool restoreInto(SystemFile& target, QString* reason) const;
    // Removes the copy: the new content is complete and on the disk.
    void discard();

private:
    RecoveryCopy() = default;
    QString record_; // the copy's folder
    QString copy_;
    std::unique_ptr<LockedFile> claim_; // the lock of a running save
};

// A copy that an interrupted save left behind.
struct LeftCopy {
    QString record;   // its folder
    QString original; // the file that was being written
    QString copy;     // the file as it was before the save
    qint64 newSize = -1;
    QByteArray newSha256; // of the content that was being written
};

// The complete copies that no running save claims and that the user has not chosen to keep;
// the remains of copies that were never completed are removed on the way.
std::vector<LeftCopy> leftRecoveryCopies();
// Removes a left copy (the original is whole, or the copy was put back).
void discardLeftCopy(const LeftCopy& left);
// Leaves the copy where it is but no longer reports it.
void keepLeftCopy(const LeftCopy& left);

} // namespace korvane
