#!/usr/bin/env python3
"""Korvane for Windows as a Windows user meets it, under Wine on a private X display with the
window manager openbox:

  install the NSIS installer silently; start the installed korvane.exe with fresh settings
  (the About box of the first start); add an input point by its shortcut with the pointer
  over the schematic and check where it lands; save it into a .kvs and a .kvb; a second
  korvane.exe opening the held file is refused, and so is korvane-cli.exe; closing writes the
  five settings as REG_SZ values, and the next start puts the window where it was; a document
  in a folder with Cyrillic letters and a space opens and saves; a double click (the file
  association) opens a document; the uninstaller removes the program and its associations and
  leaves the user's settings. Screenshots land in --out.

Under Wine 8 the program's own dialogs and message boxes (windows that have an owner) are
drawn black, so the session answers them by keyboard and reads a message's text as a user
can copy it: Ctrl+C in the box, then the clipboard.
"""
import argparse
import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from picture import Rect, write_png  # noqa: E402
from xsession import StepFailed, XSession, wait_until  # noqa: E402

KEY = r"HKCU\Software\Pelmora\Korvane"
BUSY = "Файл занят другим процессом."
SAVE_QUESTION = "Хотите сначала сохранить этот проект?"


def step(text):
    print(f"[{time.strftime('%H:%M:%S')}] {text}", flush=True)


class Wine:
    def __init__(self, prefix, x, log):
        self.env = dict(x.env, WINEPREFIX=prefix, WINEARCH="win64", WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=", LANG="ru_RU.UTF-8",
                        LC_ALL="C.UTF-8")
        self.prefix = prefix
        self.log = log

    def run(self, *args, timeout=120, check=True):
        done = subprocess.run(["wine", *args], env=self.env, capture_output=True,
                              timeout=timeout)
        if check and done.returncode != 0:
            raise StepFailed(f"wine {' '.join(args)} exited {done.returncode}: "
                             f"{done.stderr.decode('utf-8', 'replace')[-400:]}")
        return done

    def start(self, *args):
        return subprocess.Popen(["wine", *args], env=self.env, stdout=self.log,
                                stderr=subprocess.STDOUT)

    def c_drive(self, *parts):
        return os.path.join(self.prefix, "drive_c", *parts)

    def reg_values(self, key):
        """The values under a registry key as {name: (type, data)}; None without the key."""
        done = self.run("reg", "query", key, check=False)
        if done.returncode != 0:
            return None
        values = {}
        for line in done.stdout.decode("utf-8", "replace").splitlines():
            fields = line.strip().split(None, 2)
            if len(fields) >= 2 and fields[1].startswith("REG_"):
                values[fields[0]] = (fields[1], fields[2] if len(fields) > 2 else "")
        return values

    def wait_idle(self):
        subprocess.run(["wineserver", "--wait"], env=self.env, timeout=120)


class WindowsSession:
    def __init__(self, args, work, x):
        self.args, self.work, self.x = args, work, x
        self.log = open(os.path.join(args.out, "wine.log"), "ab")
        prefix = os.path.join(work, "wineprefix")
        built = os.path.join(args.build, "wine")
        if os.path.isfile(os.path.join(built, "system.reg")):
            shutil.copytree(built, prefix, symlinks=True)  # booted, with the fonts set
        self.wine = Wine(prefix, x, self.log)
        if not os.path.isdir(prefix):
            self.wine.run("wineboot", "--init", timeout=300)
        # A user who never ran Korvane (the unit tests may have left settings in the prefix).
        self.wine.run("reg", "delete", r"HKCU\Software\Pelmora", "/f", check=False)
        self.installed = self.wine.c_drive("Program Files", "Korvane", "bin", "korvane.exe")
        self.main = None
        self.process = None

    # --- helpers ---
    def shot(self, name):
        p = self.x.screenshot()
        path = os.path.join(self.args.out, name)
        write_png(p, Rect(0, 0, p.width, p.height), path)
        return p

    def windows(self):
        return set(self.x.visible_windows(".*"))

    def start(self, *arguments, program=None):
        known = self.windows()
        self.process = self.wine.start(program or self.installed, *arguments)
        return known

    def find_main(self, known, title_part="Korvane", timeout=60):
        def probe():
            for w in self.x.visible_windows(".*"):
                if w in known:
                    continue
                r = self.x.window_rect(w)
                if r.w >= 600 and r.h >= 500 and title_part in self.x.window_name(w):
                    return w
            return None
        self.main = wait_until("the main window", probe, timeout=timeout)
        self.x.wait_drawn("the main window", self.main, timeout=30)
        return self.main

    def new_box(self, known, what, timeout=20):
        """A new window (a dialog or message box) that is not the main window."""
        def probe():
            fresh = [w for w in self.x.visible_windows(".*") if w not in known and w != self.main]
            return fresh[0] if fresh else None
        box = wait_until(what, probe, timeout)
        time.sleep(0.5)  # mapped is not yet ready for keys under Wine
        return box

    def press(self, box, *keys):
        """Keys for a dialog or message box. Wine does not always let the window manager give
        such a window the focus, but a modal box has the keyboard anyway."""
        self.x.xdotool("windowactivate", box, check=False)
        time.sleep(0.3)
        for key in keys:
            self.x.xdotool("key", key)
            time.sleep(0.2)

    def clipboard(self):
        done = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.x.env,
                              capture_output=True, timeout=10)
        return done.stdout.decode("utf-8", "replace") if done.returncode == 0 else ""

    def message_text(self, box):
        """The text of a message box, copied with Ctrl+C as Windows lets users do."""
        subprocess.run(["xclip", "-selection", "clipboard"], input=b"", env=self.x.env,
                       timeout=10)

        def copied():
            self.press(box, "ctrl+c")
            time.sleep(0.3)
            return self.clipboard()
        return wait_until("the message's text on the clipboard", copied, timeout=15,
                          interval=0.5)

    def close_main(self):
        known = self.windows()
        self.x.keys(self.main, "alt+F4")
        try:
            self.process.wait(5)
            return
        except subprocess.TimeoutExpired:
            pass
        # With elements in the table the program asks whether to save first: Yes (the
        # default button) saves the document again as it is.
        fresh = [w for w in self.x.visible_windows(".*") if w not in known]
        said = self.message_text(fresh[0]) if fresh else "nothing"
        if SAVE_QUESTION in said:
            self.press(fresh[0], "Return")
        try:
            self.process.wait(20)
        except subprocess.TimeoutExpired:
            raise StepFailed(f"korvane.exe did not end after Alt+F4; it said {said!r}") from None

    def settings(self):
        return self.wine.reg_values(KEY) or {}

    def dump(self, path):
        done = subprocess.run([self.args.cli, "dump", path], capture_output=True, text=True,
                              timeout=30)
        if done.returncode != 0:
            raise StepFailed(f"korvane-cli dump {path}: {done.stderr.strip()}")
        return json.loads(done.stdout)["elements"]

    def windows_path(self, path):
        return "Z:" + path.replace("/", "\\")

    # --- the steps ---
    def install(self):
        step("the installer, silently")
        installers = glob.glob(os.path.join(self.args.build, "package", "korvane-*-win64.exe"))
        if len(installers) != 1:
            raise StepFailed(f"expected one installer, found {installers}")
        self.wine.run(installers[0], "/S", timeout=300)
        self.wine.wait_idle()
        wanted = [self.installed, self.wine.c_drive("Program Files", "Korvane", "bin",
                                                    "korvane-cli.exe"),
                  self.wine.c_drive("Program Files", "Korvane", "bin", "plugins", "platforms",
                                    "qwindows.dll"),
                  self.wine.c_drive("Program Files", "Korvane", "Uninstall.exe")]
        missing = [p for p in wanted if not os.path.isfile(p)]
        if missing:
            raise StepFailed(f"not installed: {missing}")
        links = glob.glob(self.wine.c_drive("ProgramData", "Microsoft", "Windows", "Start Menu",
                                            "Programs", "Korvane", "*.lnk"))
        if not any(os.path.basename(p) == "Korvane.lnk" for p in links):
            raise StepFailed(f"no Start menu entry: {links}")
        for ext in (".kvb", ".kvs"):
            cls = self.wine.reg_values(rf"HKLM\Software\Classes\{ext}")
            if not cls:
                raise StepFailed(f"{ext} is not associated")

    def first_start(self):
        step("first start: the About box, then the main window")
        known = self.start()
        main = self.find_main(known)
        # The greeting comes once the main window is on the screen.
        def greeting():
            for w in self.x.visible_windows(".*"):
                if w in known or w == main:
                    continue
                r = self.x.window_rect(w)
                if 150 <= r.w < 600 and 100 <= r.h < 500:
                    return w
            return None
        # Answered until no such box is left for a few seconds: Wine may map a window of the
        # box before the box itself.
        seen, quiet_since, deadline = False, None, time.monotonic() + 40
        while time.monotonic() < deadline:
            about = greeting()
            if about:
                if not seen:
                    self.shot("first-start.png")
                seen, quiet_since = True, None
                self.press(about, "Escape")
                time.sleep(1)
                continue
            if seen:
                quiet_since = quiet_since or time.monotonic()
                if time.monotonic() - quiet_since > 3:
                    break
            time.sleep(0.3)
        if not seen or greeting():
            raise StepFailed("no About box at the first start, or it did not close")
        p = self.x.settled(self.x.window_rect(self.main))
        self.shot("main-window.png")
        r = self.x.window_rect(self.main)
        # The menu bar: a light band at the top of the client area with dark letters.
        bar = [p.pixel(x, r.y + 10) for x in range(r.x, r.x + 300)]
        if not any(sum(c) < 200 for c in bar) or not any(sum(c) > 600 for c in bar):
            raise StepFailed("the menu bar shows no captions (see main-window.png)")

    def add_at_pointer(self, doc_kvs, doc_kvb):
        step("an input point added by Shift+Ctrl+I lands where the pointer is")
        r = self.x.window_rect(self.main)
        px, py = r.x + 150, r.y + 200
        self.x.move_pointer(px, py)
        self.x.keys(self.main, "shift+ctrl+i")
        time.sleep(0.5)
        self.pointer_at = (px, py)
        step("Save as .kvs and .kvb through the save dialog")
        self.save_as(doc_kvs, 2)
        self.save_as(doc_kvb, 1)
        self.shot("saved.png")

    def save_as(self, path, filter_number):
        known = self.windows()
        self.x.keys(self.main, "shift+ctrl+s")
        dlg = self.new_box(known, "the save dialog")
        time.sleep(1)  # drawn black under Wine (an owned window): answered by keyboard
        # The file type box: Tab from the name field, then the filter by its place.
        self.press(dlg, "Tab", "Home", *(["Down"] * (filter_number - 1)), "shift+Tab")
        self.x.xdotool("type", "--delay", 30, self.windows_path(path))
        self.press(dlg, "Return")
        self.x.gone("the save dialog to close", dlg, timeout=15)
        wait_until(f"{path} to be written", lambda: os.path.isfile(path) and
                   os.path.getsize(path) > 0, timeout=15)

    def held_file(self, doc):
        step("a second korvane.exe opening the held file is refused")
        known = self.windows()
        first, first_process = self.main, self.process
        self.start(self.windows_path(doc))
        second = self.find_main(known, timeout=60)
        box = self.new_box(known | {second, first}, "the second program's message")
        text = self.message_text(box)
        self.shot("second-instance.png")
        if BUSY not in text:
            raise StepFailed(f"the second program said {text!r}, expected {BUSY!r}")
        self.press(box, "Return")
        self.x.gone("the message to close", box)
        self.close_main()
        self.main, self.process = first, first_process
        step("korvane-cli.exe cannot read the held file either")
        cli = self.wine.c_drive("Program Files", "Korvane", "bin", "korvane-cli.exe")
        done = self.wine.run(cli, "dump", self.windows_path(doc), check=False)
        err = done.stderr.decode("utf-8", "replace")
        if done.returncode == 0 or BUSY not in err:
            raise StepFailed(f"korvane-cli.exe dump of the held file: exit {done.returncode}, "
                             f"{err!r}")

    def close_and_check_settings(self):
        step("closing writes the five settings as REG_SZ values")
        r = self.x.window_rect(self.main)
        self.close_main()
        values = self.settings()
        names = {"pos", "size", "alpha", "aboutshowed", "typeofcon"}
        if set(values) != names or any(t != "REG_SZ" for t, _ in values.values()):
            raise StepFailed(f"{KEY} holds {values}")
        left, top = (int(n) for n in values["pos"][1].split("x"))
        self.frame = (left, top)
        self.client_before = r
        return values

    def check_landing(self, doc_kvs, doc_kvb):
        step("the point landed by the formula on the Windows frame")
        elements = self.dump(doc_kvs)
        if elements != self.dump(doc_kvb) or len(elements) != 1:
            raise StepFailed(f"the two files differ or hold not one element: {elements}")
        e = elements[0]
        px, py = self.pointer_at
        left, top = self.frame
        # Pointer minus the window's edge, minus the scroll box's and the image's offsets
        # (0 and 3), minus 10 across and 50 down.
        wanted = (px - left - 3 - 10, py - top - 3 - 50)
        if (e["x"], e["y"]) != wanted:
            raise StepFailed(f"the point landed at {(e['x'], e['y'])}, expected {wanted} "
                             f"(pointer {px},{py}, window at {left},{top})")

    def restart_in_place(self, values):
        step("the next start puts the window where it was")
        known = self.start()
        self.find_main(known)
        r = self.x.window_rect(self.main)
        if (r.x, r.y, r.w, r.h) != (self.client_before.x, self.client_before.y,
                                    self.client_before.w, self.client_before.h):
            raise StepFailed(f"the window came back at {r}, was at {self.client_before}")
        self.close_main()
        again = self.settings()
        if again["pos"] != values["pos"] or again["size"] != values["size"]:
            raise StepFailed(f"the settings moved: {values} then {again}")

    def cyrillic_folder(self, source):
        step("a document in a folder with Cyrillic letters and a space opens and saves")
        folder = os.path.join(self.work, "Схемы класса")
        os.makedirs(folder)
        doc = os.path.join(folder, "моя схема.kvs")
        shutil.copyfile(source, doc)
        known = self.start(self.windows_path(doc))
        self.find_main(known)
        wait_until("the document's name in the title",
                   lambda: "моя схема" in self.x.window_name(self.main), timeout=20)
        r = self.x.window_rect(self.main)
        self.x.move_pointer(r.x + 300, r.y + 300)
        self.x.keys(self.main, "shift+ctrl+o", "ctrl+s")
        wait_until("the second element in the saved file", lambda: len(self.dump(doc)) == 2,
                   timeout=15)
        self.shot("cyrillic-folder.png")
        self.close_main()
        return doc

    def open_by_association(self, doc):
        step("a double click opens the document (the file association)")
        known = self.windows()
        self.process = self.wine.start("start", "/unix", doc)
        self.find_main(known, timeout=60)
        name = os.path.splitext(os.path.basename(doc))[0]
        wait_until("the document's name in the title",
                   lambda: name in self.x.window_name(self.main), timeout=20)
        self.shot("association.png")
        known = self.windows()
        self.x.keys(self.main, "alt+F4")
        try:
            self.x.gone("the window to close", self.main, timeout=5)
        except StepFailed:
            fresh = [w for w in self.x.visible_windows(".*") if w not in known]
            if not fresh or SAVE_QUESTION not in self.message_text(fresh[0]):
                raise
            self.press(fresh[0], "Return")
            self.x.gone("the window to close", self.main, timeout=30)
        self.wine.wait_idle()

    def uninstall(self):
        step("the uninstaller removes the program and its associations, not the settings")
        self.wine.run(self.wine.c_drive("Program Files", "Korvane", "Uninstall.exe"), "/S",
                      timeout=300, check=False)
        wait_until("the program to be removed", lambda: not os.path.exists(self.installed),
                   timeout=60)
        self.wine.wait_idle()
        left = []
        for root, dirs, files in os.walk(self.wine.c_drive("Program Files", "Korvane")):
            left += [os.path.join(root, f) for f in files]
        for ext in (".kvb", ".kvs"):
            if self.wine.reg_values(rf"HKLM\Software\Classes\{ext}") is not None:
                left.append(rf"HKLM\Software\Classes\{ext}")
        links = glob.glob(self.wine.c_drive("ProgramData", "Microsoft", "Windows", "Start Menu",
                                            "Programs", "Korvane*"))
        left += links
        step(f"left after uninstalling: {left or 'nothing of the program'}")
        if left:
            raise StepFailed(f"the uninstaller left {left}")
        if not self.settings():
            raise StepFailed("the uninstaller removed the user's settings")

    def run(self):
        doc_kvs = os.path.join(self.work, "one.kvs")
        doc_kvb = os.path.join(self.work, "one.kvb")
        self.install()
        self.first_start()
        self.add_at_pointer(doc_kvs, doc_kvb)
        self.held_file(doc_kvb)
        values = self.close_and_check_settings()
        self.check_landing(doc_kvs, doc_kvb)
        self.restart_in_place(values)
        doc = self.cyrillic_folder(doc_kvs)
        self.open_by_association(doc)
        self.uninstall()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True, help="the Windows build folder")
    ap.add_argument("--cli", required=True, help="the Linux korvane-cli, to read files back")
    ap.add_argument("--out", required=True)
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="korvane-windows-")
    x = XSession(1280, 1024, a.out)
    session = None
    try:
        session = WindowsSession(a, work, x)
        session.run()
        step("the Windows session passed")
        return 0
    except StepFailed as e:
        if session:
            try:
                session.shot("failure.png")
            except StepFailed:
                pass
        print(f"FAILED: {e}", flush=True)
        return 1
    finally:
        subprocess.run(["wineserver", "--kill"], env=dict(os.environ,
                       WINEPREFIX=os.path.join(work, "wineprefix")), timeout=60)
        x.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
