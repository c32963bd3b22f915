#pragma once

#include "platform/os/FileLock.h"

#include <QString>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace korvane::test {

// Whether another opener could take the lock on `path` now (it is taken and released).
inline bool lockable(const QString& path) {
    return LockedFile::tryOpen(path, LockedFile::Mode::ReadWrite, nullptr) != nullptr;
}

#ifndef _WIN32
// The same question asked from a second process.
inline bool lockableFromAnotherProcess(const QString& path) {
    const pid_t child = fork();
    if (child == 0)
        _exit(LockedFile::tryOpen(path, LockedFile::Mode::ReadWrite, nullptr) ? 0 : 1);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
#endif

} // namespace korvane::test
