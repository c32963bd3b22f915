"""A private X display (Xvfb) driven with xdotool and read back with xwd."""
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
    def __init__(self, width, height, workdir):
        self.width, self.height = width, height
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

    def close(self):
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

    def window_rect(self, wid):
        out = self.xdotool("getwindowgeometry", "--shell", wid)
        v = dict(line.split("=", 1) for line in out.split())
        return Rect(int(v["X"]), int(v["Y"]), int(v["WIDTH"]), int(v["HEIGHT"]))

    def new_window(self, what, name_pattern, known, timeout=15.0):
        """Waits for a visible window matching name_pattern whose id is not in `known`."""
        def probe():
            fresh = [w for w in self.visible_windows(name_pattern) if w not in known]
            return fresh[0] if fresh else None
        return wait_until(what, probe, timeout)

    def gone(self, what, wid, timeout=15.0):
        wait_until(what, lambda: wid not in self.visible_windows(), timeout)

    def focus(self, wid):
        def probe():
            self.xdotool("windowfocus", "--sync", wid, check=False)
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
