/*
 * At start, goes through the recovery copies that interrupted in-place saves left behind and
 * compares each original with them by size and SHA-256 digest. Copies whose original is whole
 * again are discarded. For each other copy the user is asked: Yes reads the copy, writes it over
 * the original, discards the copy and may open the restored file; No keeps the copy.
 */
#include "InterruptedSaves.h"

#include "DocumentCommands.h"
#include "platform/os/FileLock.h"
#include "platform/os/FileReplace.h"
#include "platform/os/RecoveryCopy.h"
#include "session/Editor.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <optional>

namespace korvane {

namespace {

const QString kRestoreQuestion = QStringLiteral(
    "Korvane не закончил сохранение файла \"%1\", и файл может быть испорчен.\nКопия файла, "
    "каким он был до сохранения: \"%2\".\nВосстановить файл из этой копии? Если нет, копия "
    "останется на месте.");

// Two files count as the same only when both size and digest match.
struct Content {
    qint64 size = 0;
    QByteArray sha256;
    bool operator==(const Content&) const = default;
};

// nullopt when the file cannot be opened or hashed; the caller skips an unreadable original until
// a later start.
std::optional<Content> contentOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return std::nullopt;
    return Content{file.size(), hash.result()};
}

// Writes the copy over its file; false after telling the user why not.
bool restore(Editor& s, const LeftCopy& left) {
    QString error;
    QByteArray data;
    {
        const auto copy = LockedFile::open(left.copy, LockedFile::Mode::Read, &error);
        if (!copy || !copy->readAll(&data, &error)) {
            s.prompts.message(Window::Main, error, Icon::Error);
            return false;
        }
    }
    if (!replaceFileContents(left.original, data, &error)) {
        s.prompts.message(Window::Main, error, Icon::Error);
        return false;
    }
    return true;
}

} // namespace

void offerInterruptedSaves(Editor& s, bool openRestored) {
    for (const LeftCopy& left : leftRecoveryCopies()) {
        const auto now = contentOf(left.original);
        if (!now)
            continue;
        // An unreadable copy gives nullopt, which never equals the engaged present content, so
        // only a real match discards the copy.
        if (*now == Content{left.newSize, left.newSha256} || now == contentOf(left.copy)) {
            discardLeftCopy(left);
            continue;
        }
        const QString question = kRestoreQuestion.arg(QDir::toNativeSeparators(left.original),
                                                      QDir::toNativeSeparators(left.copy));
        if (s.prompts.ask(Window::Main, question, Icon::Warning, Buttons::YesNo) != Answer::Yes) {
            keepLeftCopy(left);
            continue;
        }
        if (!restore(s, left))
            continue; // asked again at the next start
        discardLeftCopy(left);
        // Only an empty, untitled document gives way to the restored file.
        if (openRestored && s.document.usedCount() == 0 && s.session.file.name.isEmpty())
            openDocumentFile(s, left.original);
    }
}

} // namespace korvane
