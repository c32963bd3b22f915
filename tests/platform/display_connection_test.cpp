#include "platform/qt/DisplayConnection.h"

#include <gtest/gtest.h>

#if defined(__unix__)
#include <sys/socket.h>
#include <unistd.h>
#endif

using namespace korvane;

namespace {

#if defined(__unix__)
int sendBufferOf(int socket) {
    int size = 0;
    socklen_t length = sizeof size;
    getsockopt(socket, SOL_SOCKET, SO_SNDBUF, &size, &length);
    return size;
}

// A buffer smaller than wanted grows (as far as the system allows, which for Linux's default
// limits is still more than the default size); one as large or larger stays as it is.
TEST(DisplayConnection, TheSendBufferGrowsAndNeverShrinks) {
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    const int before = sendBufferOf(pair[0]);
    ASSERT_GT(before, 0);
    EXPECT_EQ(widenSendBuffer(pair[0], before / 2), before);
    EXPECT_EQ(sendBufferOf(pair[0]), before);
    const int after = widenSendBuffer(pair[0], 4 * before);
    EXPECT_GT(after, before);
    EXPECT_EQ(after, sendBufferOf(pair[0]));
    EXPECT_EQ(widenSendBuffer(pair[0], after), after);
    close(pair[0]);
    close(pair[1]);
}

TEST(DisplayConnection, WhatIsNoSocketIsLeftAlone) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    EXPECT_EQ(widenSendBuffer(pipeEnds[1], 1 << 20), 0);
    EXPECT_EQ(widenSendBuffer(-1, 1 << 20), 0);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
}
#endif

// The tests run on the offscreen platform, which has no X connection.
TEST(DisplayConnection, WithoutAnXServerNothingChanges) {
    EXPECT_EQ(widenDisplayConnectionBuffer(), 0);
}

} // namespace
