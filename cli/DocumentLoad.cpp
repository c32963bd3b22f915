/*
 * Reads the file into memory under a shared read lock and releases the lock when the inner block
 * ends. It then parses the bytes with the scheme reader; open and read errors go to the editor's
 * message prompt.
 */
#include "DocumentLoad.h"

#include "files/SchemeFile.h"
#include "platform/os/FileLock.h"
#include "session/Editor.h"

namespace korvane::cli {

bool loadDocument(Editor& s, const QString& path) {
    QString error;
    QByteArray data;
    {
        const auto file = LockedFile::open(path, LockedFile::Mode::Read, &error);
        if (!file || !file->readAll(&data, &error)) {
            s.prompts.message(Window::Main, error, Icon::Error);
            return false;
        }
    }
    return loadSchemeData(s, data);
}

} // namespace korvane::cli
