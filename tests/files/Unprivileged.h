#pragma once

#ifdef __linux__
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace korvane::test {

// Runs `body` in a child process under an ordinary user, so that file permissions apply even
// when the tests run as root (who may write read-only files and folders). The child's test
// failures are printed by the child and fail the calling test. Make files inside `body`
// (a temporary folder made there belongs to that user).
inline void runAsOrdinaryUser(const std::function<void()>& body) {
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0) {
            constexpr uid_t kNobody = 65534;
            if (setgid(kNobody) != 0 || setuid(kNobody) != 0) {
                std::fprintf(stderr, "cannot become an ordinary user\n");
                _exit(2);
            }
        }
        body();
        std::fflush(nullptr);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the part run as an ordinary user failed (status " << status << ")";
}

} // namespace korvane::test
#endif
