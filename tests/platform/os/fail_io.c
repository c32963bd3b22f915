// Loaded with LD_PRELOAD into the programs a test runs: makes one system call fail with EIO
// on files whose path contains a chosen text, as a failing disk would.
//   KORVANE_FAIL_CALL  write, fdatasync, fsync, close or rename
//   KORVANE_FAIL_PATH  the text the file's path (for rename: the new name) must contain
//   KORVANE_FAIL_TIMES how many such calls fail (counted down here); unset: every one
// Without the first two variables every call goes through unchanged.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

static int failing(const char* call, const char* path) {
    const char* which = getenv("KORVANE_FAIL_CALL");
    const char* part = getenv("KORVANE_FAIL_PATH");
    if (!which || !part || !*part || !path || strcmp(which, call) != 0 || !strstr(path, part))
        return 0;
    const char* times = getenv("KORVANE_FAIL_TIMES");
    if (!times)
        return 1;
    const int left = atoi(times);
    if (left <= 0)
        return 0;
    char next[16];
    snprintf(next, sizeof next, "%d", left - 1);
    setenv("KORVANE_FAIL_TIMES", next, 1);
    return 1;
}

static int failingFd(const char* call, int fd) {
    if (!getenv("KORVANE_FAIL_CALL"))
        return 0;
    char link[64];
    char path[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0)
        return 0;
    path[n] = '\0';
    return failing(call, path);
}

#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

ssize_t write(int fd, const void* data, size_t size) {
    if (failingFd("write", fd)) {
        errno = EIO;
        return -1;
    }
    return NEXT(write)(fd, data, size);
}

int fdatasync(int fd) {
    if (failingFd("fdatasync", fd)) {
        errno = EIO;
        return -1;
    }
    return NEXT(fdatasync)(fd);
}

int fsync(int fd) {
    if (failingFd("fsync", fd)) {
        errno = EIO;
        return -1;
    }
    return NEXT(fsync)(fd);
}

// Only files open for writing fail to close (where a late write error shows); the
// descriptor is closed either way, as the system does, and only the report fails.
int close(int fd) {
    const int flags = fcntl(fd, F_GETFL);
    const int fail = flags >= 0 && (flags & O_ACCMODE) != O_RDONLY && failingFd("close", fd);
    const int result = NEXT(close)(fd);
    if (fail) {
        errno = EIO;
        return -1;
    }
    return result;
}

int rename(const char* from, const char* to) {
    if (failing("rename", to)) {
        errno = EIO;
        return -1;
    }
    return NEXT(rename)(from, to);
}
