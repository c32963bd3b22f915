#pragma once

namespace korvane {

// Widens the send buffer of the editor's connection to the X server to at least `wanted`
// bytes, as far as the system allows (it never shrinks it). Returns the buffer's size
// afterwards, or 0 without an X connection (other platforms, the offscreen platform).
//
// Why: the system's default (208 KiB, of which the kernel's bookkeeping takes a share) is
// less than one repaint of a few large level texts at a device pixel ratio of 2, so the
// editor slept until the X server had read the rest, two or three extra wake-ups a tick.
int widenDisplayConnectionBuffer(int wanted = 1 << 20);

// The same for any connected socket: the send buffer's size in bytes afterwards, or 0 when
// `socket` is no socket.
int widenSendBuffer(int socket, int wanted);

} // namespace korvane
