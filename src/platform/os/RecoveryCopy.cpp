/*
 * Keeps a complete copy of a file on the disk before it is overwritten in place, and finds the
 * copies that interrupted saves left behind. make claims a sibling "<record>.lock" before creating
 * the record folder, copies the original into the folder, and writes "origin" last through a
 * rename, so only a folder with "origin" holds a complete copy. restoreInto writes the copy back
 * over the file, and discard removes the folder before releasing and removing the lock.
 * leftRecoveryCopies skips records whose lock another process holds and records marked "kept",
 * removes records that were never completed, and returns the rest for discardLeftCopy or
 * keepLeftCopy.
 */
#include "RecoveryCopy.h"

#include "FileLock.h"
#include "SystemFile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

namespace korvane {

namespace {

const QString kOrigin = QStringLiteral("origin");
const QString kKept = QStringLiteral("kept");

QString lockPathOf(const QString& record) {
    return record + QStringLiteral(".lock");
}

// The time in base 36, a dash, then 64 random bits in base 36; the random part keeps two saves
// started in the same millisecond from choosing the same folder.
QString newToken() {
    return QString::number(QDateTime::currentMSecsSinceEpoch(), 36) + QLatin1Char('-') +
           QString::number(QRandomGenerator::system()->generate64(), 36);
}

// Writes `data` to the new file `path` and puts it on the disk.
bool writeNewFile(const QString& path, QByteArrayView data, QString* reason) {
    const auto file = SystemFile::open(path, SystemFile::Open::CreateNew, reason);
    return file && file->write(data, reason) && file->sync(reason) && file->close(reason);
}

// Copies everything `from` reads, from its current position, to `to`.
bool copyAll(SystemFile& from, SystemFile& to, QString* reason) {
    // read is taken to return the count read, 0 at the end and a negative value on an error; the
    // loop stops on either of the last two.
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 got = from.read(buffer.data(), buffer.size(), reason);
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        if (!to.write(QByteArrayView(buffer.constData(), got), reason))
            return false;
    }
}

void removeRecord(const QString& record) {
    // If removal is cut short, the folder left behind has no "origin", so the next scan takes it
    // for an incomplete record and removes it.
    QFile::remove(record + QLatin1Char('/') + kOrigin); // first: what is left is incomplete
    QDir(record).removeRecursively();
}

} // namespace

QString recoveryFolder() {
#ifdef _WIN32
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#else
    // Qt 6.4 has no state location; this is the XDG one.
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
#endif
    return base + QStringLiteral("/Pelmora/Korvane/recovery");
}

std::unique_ptr<RecoveryCopy> RecoveryCopy::make(const QString& original, QByteArrayView newContent,
                                                 QString* reason) {
    const QString root = recoveryFolder();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(root)) {
        if (reason)
            *reason = QStringLiteral("Не удается создать папку \"%1\".")
                          .arg(QDir::toNativeSeparators(root));
        return nullptr;
    }
    std::unique_ptr<RecoveryCopy> made(new RecoveryCopy);
    made->record_ = root + QLatin1Char('/') + newToken();
    const QString lockPath = lockPathOf(made->record_);
    // Claimed before the folder exists, so that no other Korvane takes it for a left copy.
    if (!writeNewFile(lockPath, {}, reason) ||
        !(made->claim_ = LockedFile::tryOpen(lockPath, LockedFile::Mode::ReadWrite, reason))) {
        QFile::remove(lockPath);
        return nullptr;
    }
    // Undoes in this order: the folder, then the claim, then the lock file, because a held file
    // cannot be removed on Windows.
    const auto fail = [&]() -> std::unique_ptr<RecoveryCopy> {
        removeRecord(made->record_);
        made->claim_.reset();
        QFile::remove(lockPath);
        return nullptr;
    };
    // mkdir, not mkpath: it fails when the folder already exists, so no two saves share a record.
    if (!QDir().mkdir(made->record_)) {
        if (reason)
            *reason = QStringLiteral("Не удается создать папку \"%1\".")
                          .arg(QDir::toNativeSeparators(made->record_));
        return fail();
    }
    // Named after the original, so leftRecoveryCopies can rebuild this path from the first line of
    // "origin".
    made->copy_ = made->record_ + QLatin1Char('/') + QFileInfo(original).fileName();
    {
        const auto from = SystemFile::open(original, SystemFile::Open::Read, reason);
        const auto to = SystemFile::open(made->copy_, SystemFile::Open::CreateNew, reason);
        if (!from || !to || !copyAll(*from, *to, reason) || !to->sync(reason) || !to->close(reason))
            return fail();
    }
    // "origin" comes last, through a rename: a folder that has it holds a complete copy.
    const QByteArray origin =
        QFileInfo(original).absoluteFilePath().toUtf8() + '\n' +
        QByteArray::number(newContent.size()) + '\n' +
        QCryptographicHash::hash(newContent, QCryptographicHash::Sha256).toHex() + '\n';
    // Three lines: the absolute path, the new size and the SHA-256 in hex. The final '\n' makes
    // split give four parts, which passes the ">= 3" check.
    const QString originPath = made->record_ + QLatin1Char('/') + kOrigin;
    // Both syncs put the record's entries on the disk before the caller touches the original.
    if (!writeNewFile(originPath + QStringLiteral(".new"), origin, reason) ||
        !renameReplacing(originPath + QStringLiteral(".new"), originPath, reason) ||
        !syncFolder(made->record_, reason) || !syncFolder(root, reason))
        return fail();
    return made;
}

RecoveryCopy::~RecoveryCopy() = default;

bool RecoveryCopy::restoreInto(SystemFile& target, QString* reason) const {
    const auto from = SystemFile::open(copy_, SystemFile::Open::Read, reason);
    // Truncates first, so a shorter copy leaves no tail of the new content; the caller closes the
    // target.
    return from && target.truncateAndRewind(0, reason) && copyAll(*from, target, reason) &&
           target.sync(reason);
}

void RecoveryCopy::discard() {
    removeRecord(record_);
    claim_.reset(); // on Windows a held file cannot be removed
    QFile::remove(lockPathOf(record_));
}

std::vector<LeftCopy> leftRecoveryCopies() {
    std::vector<LeftCopy> left;
    const QDir root(recoveryFolder());
    for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString record = root.filePath(name);
        const QString lockPath = lockPathOf(record);
        std::unique_ptr<LockedFile> claim;
        // With no lock file, the record counts as unclaimed; a failed lock means another save
        // still runs.
        if (QFileInfo::exists(lockPath)) {
            claim = LockedFile::tryOpen(lockPath, LockedFile::Mode::ReadWrite, nullptr);
            if (!claim)
                continue; // its save is running
        }
        if (QFileInfo::exists(record + QLatin1Char('/') + kKept))
            continue;
        QFile origin(record + QLatin1Char('/') + kOrigin);
        // An unreadable "origin" gives no lines, so the record counts as incomplete and is removed
        // below.
        const QList<QByteArray> lines =
            origin.open(QIODevice::ReadOnly) ? origin.readAll().split('\n') : QList<QByteArray>();
        LeftCopy copy;
        copy.record = record;
        if (lines.size() >= 3) {
            copy.original = QString::fromUtf8(lines[0]);
            copy.copy = record + QLatin1Char('/') + QFileInfo(copy.original).fileName();
            bool ok = false;
            copy.newSize = lines[1].toLongLong(&ok);
            copy.newSha256 = QByteArray::fromHex(lines[2]);
            // A size line that is not a number leaves newSize at -1.
            if (!ok)
                copy.newSize = -1;
        }
        if (copy.original.isEmpty() || !QFileInfo::exists(copy.copy)) {
            // Never completed: the original was not touched yet.
            removeRecord(record);
            claim.reset();
            QFile::remove(lockPath);
            continue;
        }
        // The claim ends with this iteration, so the copies returned are no longer locked.
        left.push_back(copy);
    }
    return left;
}

void discardLeftCopy(const LeftCopy& left) {
    removeRecord(left.record);
    QFile::remove(lockPathOf(left.record));
}

void keepLeftCopy(const LeftCopy& left) {
    // Opening for writing creates the empty marker. A failure is ignored, and the copy is then
    // reported again on the next scan.
    QFile kept(left.record + QLatin1Char('/') + kKept);
    (void)kept.open(QIODevice::WriteOnly);
}

} // namespace korvane
