"""A private X display (Xvfb, with openbox as window manager) driven with xdotool and read
back with xwd, xwininfo and xprop."""
import os
import subprocess
import time

from picture import Picture, Rect, same_region


class StepFailed(AssertionError):
    pass


def wait_until(what, probe, timeout=15.0, interval=0.1):
    """Calls probe until it returns something true; fails with `what` after `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise StepFailed(f"timed out waiting for {what}")
        time.sleep(interval)


class XSession:
    """An X server, with the window manager openbox when `window_manager` is set."""

    def __init__(self, width, height, workdir, window_manager=True):
        self.width, self.height = width, height
        self.wm = None
        read_end, write_end = os.pipe()
        with open(os.path.join(workdir, "xvfb.log"), "wb") as log:
            # The server writes the number of the display it found free to write_end.
            self.server = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
                 "-nolisten", "tcp", "-noreset"],
                pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=log)
        os.close(write_end)
        with os.fdopen(read_end) as f:
            number = f.readline().strip()
        if not number:
            self.server.kill()
            raise StepFailed("Xvfb did not start (see xvfb.log)")
        self.display = ":" + number
        # xdotool converts window names through the locale: it must be a UTF-8 one.
        self.env = dict(os.environ, DISPLAY=self.display, LC_ALL="C.UTF-8")
        if window_manager:
            self.start_window_manager(workdir)

    def start_window_manager(self, workdir):
        home = os.path.join(workdir, "openbox-home")  # its default configuration, no user's
        os.makedirs(home, exist_ok=True)
        env = dict(self.env, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"))
        with open(os.path.join(workdir, "openbox.log"), "wb") as log:
            self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=env,
                                       stdout=subprocess.DEVNULL, stderr=log)

        def running():
            if self.wm.poll() is not None:
                raise StepFailed("openbox ended at once (see openbox.log)")
            return self.root_property("_NET_SUPPORTING_WM_CHECK")
        wait_until("the window manager", running, timeout=15)

    def close(self):
        if self.wm and self.wm.poll() is None:
            self.wm.terminate()
            try:
                self.wm.wait(10)
            except subprocess.TimeoutExpired:
                self.wm.kill()
                self.wm.wait()
        self.server.terminate()
        try:
            self.server.wait(10)
        except subprocess.TimeoutExpired:
            self.server.kill()
            self.server.wait()

    # --- xdotool ---
    def xdotool(self, *args, check=True):
        done = subprocess.run(["xdotool", *map(str, args)], env=self.env, capture_output=True,
                              text=True, timeout=20)
        if check and done.returncode != 0:
            raise StepFailed(f"xdotool {' '.join(map(str, args))}: {done.stderr.strip()}")
        return done.stdout

    def visible_windows(self, name_pattern=None):
        """Visible windows whose name matches the pattern; all of the program's without one."""
        what = ["--class", "korvane"] if name_pattern is None else ["--name", name_pattern]
        out = self.xdotool("search", "--onlyvisible", *what, check=False)
        return [int(w) for w in out.split()]

    def window_name(self, wid):
        return self.xdotool("getwindowname", wid, check=False).strip()

    def run(self, *args):
        done = subprocess.run(list(map(str, args)), env=self.env, capture_output=True,
                              text=True, timeout=20)
        return done.stdout if done.returncode == 0 else ""

    def root_property(self, name):
        out = self.run("xprop", "-root", name)
        return out if "=" in out or "#" in out else ""

    def window_rect(self, wid):
        """The window's own (client) area on the screen. (xdotool's geometry counts the
        offset inside a window manager's frame twice.)"""
        v = {}
        for line in self.run("xwininfo", "-id", wid).splitlines():
            key, _, value = line.strip().partition(":")
            v[key] = value.strip()
        try:
            return Rect(int(v["Absolute upper-left X"]), int(v["Absolute upper-left Y"]),
                        int(v["Width"]), int(v["Height"]))
        except (KeyError, ValueError):
            raise StepFailed(f"no geometry for window {wid}") from None

    def frame_extents(self, wid):
        """Left, right, top and bottom of the window manager's frame; zeros without one."""
        out = self.run("xprop", "-id", wid, "_NET_FRAME_EXTENTS")
        if "=" not in out:
            return (0, 0, 0, 0)
        return tuple(int(n) for n in out.split("=", 1)[1].split(","))

    def frame_rect(self, wid):
        """The window's outer rectangle, frame included."""
        r = self.window_rect(wid)
        left, right, top, bottom = self.frame_extents(wid)
        return Rect(r.x - left, r.y - top, r.w + left + right, r.h + top + bottom)

    def new_window(self, what, name_pattern, known, timeout=15.0, drawn=True):
        """Waits for a visible window matching name_pattern whose id is not in `known`, and
        with `drawn` a moment more until it is drawn: keys sent to a box that is mapped but
        not yet painted can be lost. Some boxes stay black on a bare Xvfb screen until they
        are exposed again, and popup menus always do, so that wait is bounded and not a
        failure (the callers check that their keys took effect)."""
        def probe():
            fresh = [w for w in self.visible_windows(name_pattern) if w not in known]
            return fresh[0] if fresh else None
        wid = wait_until(what, probe, timeout)
        if drawn:
            try:
                self.wait_drawn(what, wid, timeout=3)
            except StepFailed:
                pass
        return wid

    def wait_drawn(self, what, wid, timeout=15.0):
        """Waits until some pixel of the window's own area is not black."""
        def drawn():
            r = self.window_rect(wid)
            p = self.screenshot()
            for y in range(max(r.y, 0), min(r.y + r.h, p.height), 4):
                for x in range(max(r.x, 0), min(r.x + r.w, p.width), 4):
                    if p.pixel(x, y) != (0, 0, 0):
                        return True
            return False
        wait_until(f"{what} to be drawn", drawn, timeout, interval=0.1)

    def gone(self, what, wid, timeout=15.0):
        wait_until(what, lambda: wid not in self.visible_windows(), timeout)

    def focus(self, wid):
        def probe():
            # A window manager gives the focus to the window it activates.
            self.xdotool("windowactivate" if self.wm else "windowfocus", "--sync", wid,
                         check=False)
            return self.xdotool("getwindowfocus", check=False).strip() == str(wid)
        wait_until(f"the keyboard focus on window {wid}", probe, timeout=10, interval=0.3)

    def keys(self, wid, *keys):
        """Focuses the window and presses the keys one after the other."""
        self.focus(wid)
        for key in keys:
            self.xdotool("key", key)
            time.sleep(0.15)

    def type_text(self, wid, text):
        self.focus(wid)
        self.xdotool("type", "--delay", 30, text)

    def pointer(self):
        v = dict(f.split(":", 1) for f in self.xdotool("getmouselocation").split()[:2])
        return int(v["x"]), int(v["y"])

    def move_pointer(self, x, y):
        # Not "mousemove --sync": that waits 15 s when the pointer is already there.
        self.xdotool("mousemove", x, y)
        wait_until(f"the pointer at {x},{y}", lambda: self.pointer() == (x, y), timeout=5,
                   interval=0.02)

    def click(self, x, y, button=1):
        self.move_pointer(x, y)
        time.sleep(0.1)
        self.xdotool("click", button)
        time.sleep(0.2)

    def drag(self, start, end, steps=8):
        self.move_pointer(*start)
        time.sleep(0.1)
        self.xdotool("mousedown", 1)
        for i in range(1, steps + 1):
            self.move_pointer(start[0] + (end[0] - start[0]) * i // steps,
                              start[1] + (end[1] - start[1]) * i // steps)
            time.sleep(0.05)
        self.xdotool("mouseup", 1)
        time.sleep(0.2)

    # --- pictures ---
    def screenshot(self):
        # xwd fails now and then while a window is being mapped or unmapped: try again.
        for attempt in range(5):
            done = subprocess.run(["xwd", "-root", "-silent"], env=self.env, capture_output=True,
                                  timeout=20)
            if done.returncode == 0:
                return Picture.from_xwd(done.stdout)
            time.sleep(0.2)
        raise StepFailed(f"xwd could not read the screen: {done.stderr.decode(errors='replace')}")

    def settled(self, region, timeout=10.0):
        """A screenshot taken once region has stopped changing between two captures."""
        last = [self.screenshot()]

        def probe():
            time.sleep(0.15)
            now = self.screenshot()
            stable = same_region(last[0], now, region)
            last[0] = now
            return now if stable else None
        return wait_until("the screen to settle", probe, timeout, interval=0)
