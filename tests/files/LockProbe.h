#pragma once

#include "platform/os/FileLock.h"

#include <QString>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace korvane::test {

// Whether another opener could open `path` in `mode` now (it is opened and released). The
// default asks for what the editor's hold needs, so false means someone reads or holds it.
inline bool lockable(const QString& path, LockedFile::Mode mode = LockedFile::Mode::ReadWrite) {
    return LockedFile::tryOpen(path, mode, nullptr) != nullptr;
}

#ifndef _WIN32
// The same question asked from a second process.
inline bool lockableFromAnotherProcess(const QString& path,
                                       LockedFile::Mode mode = LockedFile::Mode::ReadWrite) {
    const pid_t child = fork();
    if (child == 0)
        _exit(LockedFile::tryOpen(path, mode, nullptr) ? 0 : 1);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
#endif

} // namespace korvane::test
