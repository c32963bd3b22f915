#include "DocumentLoad.h"

#include "files/SchemeFile.h"
#include "model/State.h"
#include "platform/os/FileLock.h"

namespace korvane::cli {

bool loadDocument(State& s, const QString& path) {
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
