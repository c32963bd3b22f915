/*
 * Reads and raises a socket's send buffer, and finds the socket of Qt's X connection through its
 * native interface to apply that to it. Without XCB support both functions return 0.
 */
#include "DisplayConnection.h"

#include <QGuiApplication>

#if defined(KORVANE_HAVE_XCB)
#include <sys/socket.h>
#include <xcb/xcb.h>
#endif

namespace korvane {

int widenSendBuffer([[maybe_unused]] int socket, [[maybe_unused]] int wanted) {
#if defined(KORVANE_HAVE_XCB)
    // A failed getsockopt gives 0, which callers read as "no socket".
    const auto sendBuffer = [socket]() {
        int size = 0;
        socklen_t length = sizeof size;
        return getsockopt(socket, SOL_SOCKET, SO_SNDBUF, &size, &length) == 0 ? size : 0;
    };
    const int now = sendBuffer();
    // No socket, or already wide enough: nothing is set, so the buffer never shrinks.
    if (now == 0 || now >= wanted)
        return now;
    // The system caps the size (net.core.wmem_max); a refusal leaves the old size.
    setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &wanted, sizeof wanted);
    // Read again, since setsockopt may be capped or refused without that showing here.
    return sendBuffer();
#else
    return 0;
#endif
}

int widenDisplayConnectionBuffer([[maybe_unused]] int wanted) {
#if defined(KORVANE_HAVE_XCB) && QT_CONFIG(xcb)
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    // No application, no X11 interface, or a broken connection all give 0.
    if (connection == nullptr || xcb_connection_has_error(connection) != 0)
        return 0;
    return widenSendBuffer(xcb_get_file_descriptor(connection), wanted);
#else
    return 0;
#endif
}

} // namespace korvane
