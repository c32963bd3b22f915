#!/usr/bin/env python3
"""One session with the real korvane, as a user would have it, in a private X display with a
window manager (openbox).

First run, with a fresh settings folder: see the first-start about box centred on the main
window where the window manager put it and close it, add two input points,
a 2-input AND gate and an output point with their shortcuts at four pointer spots (each lands
with its top-left corner at the pointer), wire them in the connections editor, switch both
inputs on from their context menus and see the output point show "1", export the picture from
the "Вид" menu and find the screen in it, drag an element and undo and redo the move, save the
circuit as .kvs and as .kvb, type the .kvs name without extension over it and answer No to the
question whether to replace it, and close with "No" to the save question. Second run: no about
box, the window where it was left, open both files and see the same schematic, close again.
Then the project installed into a temporary prefix: an installed example opens for a user who
may only read it, and Ctrl+S shows a message naming the file and the reason and changes
nothing. Five starts and closes keep the window's place and size on screen and in the settings.
A shorter pass at QT_SCALE_FACTOR=2 adds an element at the pointer, saves over a file by its
bare name and starts and closes three times. Any step that does not have its effect on the
screen or on disk fails the run.

Usage: user_session.py --korvane BIN [--cli BIN] [--out DIR] [--screenshot PNG]
"""
import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from picture import (Picture, Rect, changed_box, count_colour, glyph, has_dark, is_dark,
                     same_region, white_run, write_png)
from xsession import StepFailed, XSession, wait_until

SCREEN = (1400, 1000)
SCALED_SCREEN = (1600, 1440)  # 800 x 720 at scale 2
# The connections editor opens at the top-left corner of the screen: the main window is moved
# beside it so that the schematic stays in sight while wiring.
MAIN_AT = (680, 0)
# Pointer spots for the four additions, relative to the drawing surface's top-left corner.
SPOTS = {"input 1": (100, 150), "input 2": (100, 290), "gate": (290, 230), "output": (470, 238)}
DRAG_BY = (70, 100)

TEAL, GREEN = (0, 128, 128), (0, 128, 0)
SUPPRESSIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lsan-suppressions.txt")
NOBODY = 65534  # the ordinary user the program runs as when the session runs as root
EXAMPLE = os.path.join("share", "doc", "korvane", "examples", "half_adder.kvs")


def step(text):
    print(f"[{time.strftime('%H:%M:%S')}] {text}", flush=True)


class Korvane:
    """One run of the program with the session's home folder."""

    def __init__(self, x, binary, home, log_path, arguments=(), scale=None, user=None,
                 suppressions=SUPPRESSIONS):
        """`user`: the id of the user (and group) the program runs as; the caller's without."""
        self.x = x
        env = dict(x.env, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_RUNTIME_DIR=os.path.join(home, "run"), QT_QPA_PLATFORM="xcb",
                   QT_ACCESSIBILITY="0", NO_AT_BRIDGE="1")
        # In a sanitizer build, leaks inside system libraries are not the program's.
        env["LSAN_OPTIONS"] = ":".join(filter(None, (env.get("LSAN_OPTIONS"),
                                                     f"suppressions={suppressions}")))
        for name in ("QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI",
                     "QT_STYLE_OVERRIDE", "SESSION_MANAGER"):
            env.pop(name, None)
        if scale:
            env["QT_SCALE_FACTOR"] = str(scale)
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
        self.log = open(log_path, "ab")
        as_user = {} if user is None else dict(user=user, group=user, extra_groups=[])
        self.process = subprocess.Popen([binary, *arguments], env=env, stdout=self.log,
                                        stderr=subprocess.STDOUT, **as_user)
        self.main = None

    def find_main_window(self):
        def probe():
            if self.process.poll() is not None:
                raise StepFailed(f"korvane ended with code {self.process.returncode}")
            for w in self.x.visible_windows():
                r = self.x.window_rect(w)
                if r.w >= 600 and r.h >= 500:
                    return w
            return None
        self.main = wait_until("the main window", probe, timeout=30)
        return self.main

    def title(self):
        return self.x.window_name(self.main)

    def wait_exit(self, timeout=20):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise StepFailed("korvane did not end after its window closed") from None

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.log.close()


class Session:
    def __init__(self, x, args, work, scale=1):
        self.x, self.args, self.work, self.scale = x, args, work, scale
        self.home = os.path.join(work, "home")
        os.makedirs(self.home)
        self.kvs = os.path.join(work, "adder-text.kvs")
        self.kvb = os.path.join(work, "adder-binary.kvb")
        self.bmp = os.path.join(work, "adder-picture.bmp")
        self.app = None
        self.img = None  # the visible part of the drawing surface, screen coordinates
        self.boxes = {}  # what each element covers on the screen
        self.zero = self.one = None  # the level texts "0" and "1" as drawn
        self.reference = None  # the schematic as saved

    # --- running the program ---
    def start(self, *arguments):
        if self.app:
            self.app.kill()  # the previous run has ended: this closes its log
        self.app = Korvane(self.x, self.args.korvane, self.home,
                           os.path.join(self.work, "korvane.log"), arguments,
                           self.scale if self.scale != 1 else None)

    def keys(self, *keys):
        self.x.keys(self.app.main, *keys)

    def park_pointer(self):
        """Moves the pointer to an empty corner of the schematic, which hides the hover balloon."""
        self.x.move_pointer(self.img.right - 20, self.img.bottom - 20)
        time.sleep(0.1)

    def schematic(self):
        self.park_pointer()
        return self.x.settled(self.img)

    def wait_schematic(self, what, probe, timeout=10):
        """Screenshots until probe(picture) holds; returns that picture."""
        def attempt():
            p = self.x.screenshot()
            return p if probe(p) else None
        self.park_pointer()
        return wait_until(what, attempt, timeout, interval=0.1)

    def dialog(self, what, pattern, action):
        known = self.x.visible_windows()
        action()
        return self.x.new_window(what, pattern, known)

    def save_question(self, action):
        """Runs action and returns the save question that it raises."""
        return self.dialog("the save question", "^Korvane$", action)

    def answer(self, box, keys):
        for _ in range(3):  # a box that is still being mapped may miss the first key
            self.x.keys(box, keys)
            try:
                self.x.gone("the save question to close", box, timeout=4)
                return
            except StepFailed:
                pass
        raise StepFailed("the save question did not take the answer")

    def file_dialog(self, dlg, path, filter_keys=()):
        """Chooses the filter (keys pressed in the file type box) and accepts the typed path."""
        if filter_keys:
            self.x.keys(dlg, "Tab", *filter_keys, "shift+Tab")
        self.x.type_text(dlg, path)
        for _ in range(3):  # the first Return may only close the name completer's list
            self.x.keys(dlg, "Return")
            try:
                self.x.gone("the file dialog to close", dlg, timeout=3)
                return
            except StepFailed:
                pass
        raise StepFailed(f"the file dialog did not take {path}")

    # --- checks on the picture ---
    def level_text(self, p, name):
        """The glyph drawn inside an element: in the middle of an input point's circle, in the
        inner area of an output point's box."""
        box = self.boxes[name]
        if name.startswith("input"):
            cx, cy = box.centre
            return glyph(p, Rect(cx - 7, cy - 7, 15, 15))
        return glyph(p, box.inset(4))

    def wire_leaves(self, p, name):
        """A wire leaves the element's output at its middle height."""
        b = self.boxes[name]
        return has_dark(p, Rect(b.right + 1, b.y + b.h // 2 - 4, 4, 9))

    def wire_enters(self, p, name):
        b = self.boxes[name]
        return has_dark(p, Rect(b.x - 5, b.y + 2, 4, b.h - 4))

    # --- the first run ---
    def full_run(self):
        self.first_run()
        self.second_run()
        self.open_from_command_line()
        self.read_only_example()
        self.restarts(5)

    def finish(self):
        """Ends the program if it still runs, then the X server."""
        if self.app:
            self.app.kill()
            self.app = None
        if self.x:
            self.x.close()
            self.x = None

    def first_run(self):
        step("first start with a fresh settings folder")
        self.start()
        about = wait_until("the about box on the first start",
                           lambda: next(iter(self.x.visible_windows("^О программе")), None),
                           timeout=30)
        main = self.app.find_main_window()
        self.check_centred(about, main)
        # Under Xvfb a modal box can stay black until it is exposed again: moving it repaints
        # it, and a box that is drawn takes keys.
        self.x.xdotool("windowmove", about, 20, self.x.height - 200)
        self.x.wait_drawn("the about box", about)
        self.x.keys(about, "Escape")
        self.x.gone("the about box to close", about)

        # xdotool places the window itself; its frame is to land at MAIN_AT.
        left, _, top, _ = self.x.frame_extents(main)
        self.x.xdotool("windowmove", main, MAIN_AT[0] + left, MAIN_AT[1] + top)
        wait_until("the main window to move", lambda: self.outer_place() == MAIN_AT)
        self.img = self.find_surface()
        step(f"drawing surface on the screen: {self.img}")

        self.add_elements()
        self.wire()
        self.switch_inputs_on()
        self.save_screenshot()
        self.export_picture()
        self.undo_redo_move()
        self.reference = self.schematic()
        self.save_as(self.kvs, ("Down",), b"!<KVSF>")
        self.save_as(self.kvb, ("Up", "Up"), b"KV\x02\x00\x00\x00")
        step("the title names the file just written")
        wait_until("the title to show the .kvb path", lambda: self.kvb in self.app.title())
        self.save_over_by_bare_name(self.kvs, ("Down",))
        saved = {path: os.stat(path).st_mtime_ns for path in (self.kvs, self.kvb)}

        step("close, answering No to the save question")
        box = self.save_question(lambda: self.keys("alt+F4"))
        self.answer(box, "alt+Cyrillic_en")  # "&Нет"
        code = self.app.wait_exit()
        if code != 0:
            raise StepFailed(f"korvane exited with code {code}")
        for path, mtime in saved.items():
            if os.stat(path).st_mtime_ns != mtime:
                raise StepFailed(f"answering No still wrote {path}")
        self.check_settings()
        self.check_saved_circuit()

    def check_centred(self, box, owner):
        """The box's frame is centred on the owner's frame where the window manager put it
        (the box's frame may differ from the owner's by a pixel or two)."""
        b, o = self.x.frame_rect(box), self.x.frame_rect(owner)
        off = (b.x + b.w // 2 - (o.x + o.w // 2), b.y + b.h // 2 - (o.y + o.h // 2))
        step(f"about box {b.w}x{b.h} at {b.x},{b.y} over the main window {o.w}x{o.h} at "
             f"{o.x},{o.y}")
        if abs(off[0]) > 4 or abs(off[1]) > 4:
            raise StepFailed(f"the about box is {off} off the main window's centre")

    def find_surface(self):
        p = self.x.screenshot()
        w = self.x.window_rect(self.app.main)
        cx, cy = w.x + w.w // 2, w.y + w.h // 3
        if p.pixel(cx, cy) != (255, 255, 255):
            raise StepFailed(f"the middle of the main window is {p.pixel(cx, cy)}, not white")
        left, right = white_run(p, cx, cy, -1, 0), white_run(p, cx, cy, 1, 0)
        up, down = white_run(p, cx, cy, 0, -1), white_run(p, cx, cy, 0, 1)
        img = Rect(cx - left, cy - up, left + right + 1, up + down + 1)
        if img.w < 600 or img.h < 450:
            raise StepFailed(f"the drawing surface shows only {img}")
        return img

    def outer_place(self):
        r = self.x.frame_rect(self.app.main)
        return (r.x, r.y)

    def stored_geometry(self):
        """The "pos" and "size" values in the settings file."""
        conf = os.path.join(self.home, ".config", "Pelmora", "Korvane.conf")
        with open(conf, encoding="utf-8") as f:
            lines = f.read().splitlines()
        return tuple(next((l for l in lines if l.startswith(key + "=")), key + " missing")
                     for key in ("pos", "size"))

    def save_over_by_bare_name(self, path, filter_keys):
        """Save as over an existing file, typing its name without extension: the dialog asks
        whether to replace it, and No leaves the file as it was."""
        bare = os.path.splitext(path)[0]
        step(f"save as {os.path.basename(bare)} (no extension) over {os.path.basename(path)}")
        before = open(path, "rb").read()
        mtime = os.stat(path).st_mtime_ns
        dlg = self.dialog("the save dialog", "^Сохранить", lambda: self.keys("ctrl+shift+s"))
        if filter_keys:
            self.x.keys(dlg, "Tab", *filter_keys, "shift+Tab")
        self.x.type_text(dlg, bare)
        known = self.x.visible_windows()
        question = None
        for _ in range(3):  # the first Return may only close the name completer's list
            self.x.keys(dlg, "Return")
            try:
                question = self.x.new_window("the question whether to replace the file", None,
                                             known, timeout=3)
                break
            except StepFailed:
                if dlg not in self.x.visible_windows():
                    raise StepFailed("the dialog took the bare name without asking") from None
        if question is None:
            raise StepFailed("no question whether to replace the file")
        for attempt in range(3):  # a box that is still being mapped may miss the first key
            # "&Нет"; on a loaded machine the keymap change xdotool makes for a Cyrillic key
            # can reach the program after the key itself, so later attempts answer with
            # Escape, which is No in this box as well.
            self.x.keys(question, "alt+Cyrillic_en" if attempt == 0 else "Escape")
            try:
                self.x.gone("the question to close", question, timeout=4)
                break
            except StepFailed:
                if attempt == 2:
                    raise
        wait_until("the save dialog to stay after No", lambda: dlg in self.x.visible_windows(),
                   timeout=5)
        self.x.keys(dlg, "Escape")
        self.x.gone("the save dialog to close", dlg)
        time.sleep(0.3)
        if open(path, "rb").read() != before or os.stat(path).st_mtime_ns != mtime:
            raise StepFailed(f"answering No changed {path}")

    def restarts(self, count):
        """Starts and closes the program `count` times without touching it: the window shows
        where and as large as it was left, and the stored values stay the same."""
        stored = self.stored_geometry()
        step(f"{count} starts and closes keep the window's geometry: {stored}")
        shown = None
        for i in range(count):
            self.start()
            main = self.app.find_main_window()
            time.sleep(1.0)  # the window manager's frame, the requested size
            outer = self.x.frame_rect(main)
            # The program counts in pixels of its scale; the frame's sides are rounded to them.
            stored_outer = [int(n) * self.scale for value in stored
                            for n in value.split("=", 1)[1].split("x")]
            if any(abs(a - b) > self.scale for a, b in
                   zip((outer.x, outer.y, outer.w, outer.h), stored_outer)):
                raise StepFailed(f"start {i + 1} shows the window at {outer}, stored {stored}")
            if shown is not None and self.x.window_rect(main) != shown:
                raise StepFailed(f"start {i + 1} shows {self.x.window_rect(main)}, not {shown}")
            shown = self.x.window_rect(main)
            self.keys("alt+F4")  # nothing to save: no question
            code = self.app.wait_exit()
            if code != 0:
                raise StepFailed(f"korvane exited with code {code}")
            if self.stored_geometry() != stored:
                raise StepFailed(f"start {i + 1} stored {self.stored_geometry()}, not {stored}")

    def add_elements(self):
        shortcuts = {"input 1": "ctrl+shift+i", "input 2": "ctrl+shift+i",
                     "gate": "ctrl+shift+a", "output": "ctrl+shift+o"}
        sizes = {"input 1": (25, 25), "input 2": (25, 25), "gate": (25, 40), "output": (25, 25)}
        before = self.schematic()
        for name, (sx, sy) in SPOTS.items():
            step(f"add {name} with {shortcuts[name]} at the pointer")
            self.x.move_pointer(self.img.x + sx, self.img.y + sy)
            time.sleep(0.1)
            self.keys(shortcuts[name])
            after = self.wait_schematic(f"{name} to appear",
                                        lambda p: changed_box(before, p, self.img) is not None)
            after = self.x.settled(self.img)
            box = changed_box(before, after, self.img)
            w, h = sizes[name]
            # The outline's pen is 3 pixels wide and reaches past the element's box.
            if not (w <= box.w <= w + 4 and h <= box.h <= h + 4):
                raise StepFailed(f"{name} covers {box}, expected about {w}x{h}")
            self.check_landing(name, box, sx, sy)
            self.boxes[name] = box
            before = after
        p = self.schematic()
        self.zero = self.level_text(p, "input 1")
        if not self.zero or self.level_text(p, "output") != self.zero:
            raise StepFailed("a new input point and output point do not both show 0")

    def check_landing(self, name, box, sx, sy):
        """The element's top-left corner lands at the pointer, 3 pixels lower (the place the
        program's formula gives on a standard Windows frame); the outline may add 1 pixel."""
        x, y = self.img.x + sx, self.img.y + sy + 3 * self.scale
        if abs(box.x - x) > self.scale or abs(box.y - y) > self.scale:
            raise StepFailed(f"{name} covers {box}: its corner is not at {x},{y}, the pointer "
                             f"at {self.img.x + sx},{self.img.y + sy} and 3 lower")

    def wire(self):
        step("select the gate with a click")
        gate = self.boxes["gate"]
        self.x.click(*gate.centre)
        self.wait_schematic("the selected gate to turn teal",
                            lambda p: count_colour(p, gate, TEAL) > 50)
        step("open the connections editor with Ctrl+Q")
        editor = self.dialog("the connections editor", "^Редактор связей",
                             lambda: self.keys("ctrl+q"))
        o = self.x.window_rect(editor)
        self.wait_schematic("the edited gate to be drawn green",
                            lambda p: count_colour(p, gate, GREEN) > 50
                            and count_colour(p, gate, TEAL) == 0)

        def press(control_x, control_y):
            self.x.click(o.x + control_x, o.y + control_y)

        # Designed client positions: the first row of a list, the middle of a button.
        first_driver, connect_driver = (24 + 60, 91 + 7), (208 + 37, 186 + 12)
        first_load, connect_load = (335 + 60, 91 + 7), (519 + 37, 186 + 12)
        for name in ("input 1", "input 2"):
            step(f"wire {name} to the gate: first candidate driver, then ->")
            press(*first_driver)
            press(*connect_driver)
            self.wait_schematic(f"a wire from {name}", lambda p: self.wire_leaves(p, name))
        step("wire the gate to the output point: first candidate load, then ->")
        press(*first_load)
        press(*connect_load)
        self.wait_schematic("a wire from the gate to the output point",
                            lambda p: self.wire_leaves(p, "gate")
                            and self.wire_enters(p, "output"))
        step("close the editor with OK")
        press(278 + 53, 319 + 12)
        self.x.gone("the connections editor to close", editor)
        self.wait_schematic("the gate to lose its highlight",
                            lambda p: count_colour(p, gate, GREEN) == 0)

    def activate(self, name):
        step(f"switch {name} on: right click, first item of its menu")
        box = self.boxes[name]
        known = self.x.visible_windows()
        self.x.click(*box.centre, button=3)
        menu = self.x.new_window(f"the context menu of {name}", None, known, drawn=False)
        m = self.x.window_rect(menu)
        self.x.click(m.x + 40, m.y + 12)
        self.x.gone("the context menu to close", menu)
        return self.wait_schematic(f"{name} to show 1",
                                   lambda p: self.level_text(p, name) not in ((), self.zero))

    def switch_inputs_on(self):
        p = self.activate("input 1")
        self.one = self.level_text(p, "input 1")
        time.sleep(0.3)  # several drawing ticks
        if self.level_text(self.schematic(), "output") != self.zero:
            raise StepFailed("the AND gate passes 1 with only one input on")
        p = self.activate("input 2")
        if self.level_text(p, "input 2") != self.one:
            raise StepFailed("the two input points show different texts for 1")
        step("the output point follows the gate")
        self.wait_schematic("the output point to show 1",
                            lambda p: self.level_text(p, "output") == self.one)

    def save_screenshot(self):
        if not self.args.screenshot:
            return
        p = self.schematic()
        write_png(p, self.x.window_rect(self.app.main), self.args.screenshot)
        step(f"screenshot of the working circuit: {self.args.screenshot}")

    def menu_titles(self, p):
        """The horizontal extents of the words in the main window's menu bar, left to right."""
        w = self.x.window_rect(self.app.main)
        rows = range(w.y + 1, self.img.y - 3)
        dark = [x for x in range(w.x, w.right) if any(is_dark(p.pixel(x, y)) for y in rows)]
        words = []
        for x in dark:
            if words and x - words[-1][1] <= 6:
                words[-1][1] = x
            else:
                words.append([x, x])
        return [tuple(word) for word in words]

    def export_picture(self):
        step('export the picture: menu "Вид", its last item "Сохранить схему как картинку"')
        screen = self.schematic()
        titles = self.menu_titles(screen)
        if len(titles) != 5:  # Файл, Правка, Элементы, Вид, Справка
            raise StepFailed(f"the menu bar shows {len(titles)} titles, not 5")
        known = self.x.visible_windows()
        self.x.click(sum(titles[3]) // 2, self.x.window_rect(self.app.main).y + 9)
        menu = self.x.new_window('the "Вид" menu', None, known, drawn=False)
        m = self.x.window_rect(menu)
        dlg = self.dialog("the picture's save dialog", "^Сохранить",
                          lambda: self.x.click(m.x + 40, m.bottom - 12))
        self.file_dialog(dlg, self.bmp)
        wait_until(f"{self.bmp} to be written", lambda: os.path.isfile(self.bmp)
                   and os.path.getsize(self.bmp) > 54)
        time.sleep(0.3)  # the whole file
        with open(self.bmp, "rb") as f:
            picture = Picture.from_bmp(f.read())
        self.compare_export(picture, screen)

    def compare_export(self, picture, screen):
        """The picture is the surface from (4, 4) to 50 pixels past the lowest and rightmost
        element, with the program's name in its lower right corner."""
        right = max(b.right for b in self.boxes.values()) - self.img.x + 50
        bottom = max(b.bottom for b in self.boxes.values()) - self.img.y + 50
        if abs(picture.width - (right - 4)) > 3 or abs(picture.height - (bottom - 4)) > 3:
            raise StepFailed(f"the picture is {picture.width}x{picture.height}, expected about "
                             f"{right - 4}x{bottom - 4}")
        name = Rect(picture.width - 90, picture.height - 35, 90, 35)
        if not has_dark(picture, name):
            raise StepFailed("the picture has no name in its lower right corner")
        differ = sum(1 for y in range(picture.height) for x in range(picture.width)
                     if not (name.x <= x and name.y <= y)
                     and picture.pixel(x, y) != screen.pixel(self.img.x + 4 + x, self.img.y + 4 + y))
        if differ:
            write_png(picture, Rect(0, 0, picture.width, picture.height),
                      os.path.join(self.args.out, "exported.png"))
            raise StepFailed(f"{differ} pixels of the exported picture differ from the screen")

    def undo_redo_move(self):
        step("drag the output point")
        before = self.schematic()
        out = self.boxes["output"]
        end = (out.centre[0] + DRAG_BY[0], out.centre[1] + DRAG_BY[1])
        self.x.drag(out.centre, end)
        self.boxes["output"] = out.moved(*DRAG_BY)
        moved = self.wait_schematic("the output point at its new place",
                                    lambda p: self.level_text(p, "output") == self.one
                                    and self.wire_enters(p, "output"))
        moved = self.x.settled(self.img)
        step("Ctrl+Z puts it back")
        self.keys("ctrl+z")
        self.wait_schematic("the schematic as before the drag",
                            lambda p: same_region(p, before, self.img))
        step("Ctrl+Y moves it again")
        self.keys("ctrl+y")
        self.wait_schematic("the schematic as after the drag",
                            lambda p: same_region(p, moved, self.img))

    def save_as(self, path, filter_keys, magic):
        step(f"save as {os.path.basename(path)} with Shift+Ctrl+S")
        dlg = self.dialog("the save dialog", "^Сохранить", lambda: self.keys("ctrl+shift+s"))
        self.file_dialog(dlg, path, filter_keys)
        wait_until(f"{path} to be written", lambda: os.path.isfile(path)
                   and os.path.getsize(path) > len(magic))
        with open(path, "rb") as f:
            head = f.read(len(magic))
        if head != magic:
            raise StepFailed(f"{path} starts with {head!r}, not {magic!r}")

    def check_settings(self):
        conf = os.path.join(self.home, ".config", "Pelmora", "Korvane.conf")
        if not os.path.isfile(conf):
            raise StepFailed(f"no settings were written to {conf}")
        with open(conf, encoding="utf-8") as f:
            text = f.read()
        for line in ("aboutshowed=1", f"pos={MAIN_AT[0]}x{MAIN_AT[1]}"):
            if line not in text.splitlines():
                raise StepFailed(f"the settings lack {line}:\n{text}")

    # --- the second run ---
    def second_run(self):
        step("second start: no about box, the window where it was")
        self.start()
        main = self.app.find_main_window()
        time.sleep(1.0)
        if self.x.visible_windows("^О программе"):
            raise StepFailed("the about box came again on the second start")
        try:
            wait_until("the main window where it was closed",
                       lambda: self.outer_place() == MAIN_AT, timeout=5)
        except StepFailed:
            r = self.x.frame_rect(main)
            raise StepFailed(f"the main window opened at {r.x},{r.y}, not at {MAIN_AT}") from None

        self.open(self.kvs, lambda action: self.dialog("the open dialog", "^Открыть", action))
        self.compare_with_reference(self.kvs)
        text_before = open(self.kvs, "rb").read()

        step("open the .kvb, answering Yes to the save question")

        def open_dialog(action):
            box = self.save_question(action)
            known = self.x.visible_windows()
            self.x.keys(box, "Return")  # "Да" is the default button
            return self.x.new_window("the open dialog", "^Открыть", known)
        self.open(self.kvb, open_dialog)
        if open(self.kvs, "rb").read() != text_before:
            raise StepFailed("saving an opened .kvs unchanged wrote different bytes")
        self.compare_with_reference(self.kvb)

        step("close, answering No")
        box = self.save_question(lambda: self.keys("alt+F4"))
        self.answer(box, "alt+Cyrillic_en")
        code = self.app.wait_exit()
        if code != 0:
            raise StepFailed(f"korvane exited with code {code}")

    # --- opening from the command line, as a file manager does ---
    def open_from_command_line(self):
        step("korvane FILE: the document's schematic and title")
        self.start(self.kvs)
        self.app.find_main_window()
        wait_until(f"the title to name {self.kvs}",
                   lambda: self.app.title() == f"Korvane [{self.kvs}]")
        self.compare_with_reference(self.kvs)
        box = self.save_question(lambda: self.keys("alt+F4"))
        self.answer(box, "alt+Cyrillic_en")
        if self.app.wait_exit() != 0:
            raise StepFailed("korvane FILE did not end cleanly")

        step("korvane BADFILE: the message, then an empty editor")
        bad = os.path.join(self.work, "damaged.kvb")
        with open(bad, "wb") as f:
            f.write(b"KV\x07\x00\x00\x00")  # a version no reader knows
        self.start(bad)
        main = self.app.find_main_window()
        message = wait_until("the message about the file", lambda: next(
            (w for w in self.x.visible_windows("^Korvane$") if w != main), None))
        self.x.keys(message, "Return")
        self.x.gone("the message to close", message)
        if self.app.title() != "Korvane":
            raise StepFailed(f"after a file that cannot be opened the title is {self.app.title()!r}")
        if has_dark(self.schematic(), self.img):
            raise StepFailed("the editor is not empty after a file that cannot be opened")
        self.keys("alt+F4")  # an empty table: no question
        if self.app.wait_exit() != 0:
            raise StepFailed("korvane BADFILE did not end cleanly")

    # --- an installed example that the user may only read ---
    def read_only_example(self):
        """The project installed into a fresh prefix: its example opens, and Ctrl+S reports the
        file and the reason it cannot be written and changes nothing. Root may write any file,
        so a session run as root runs the program as an ordinary user, who meets the installed
        modes as on a real system; otherwise the example is made read-only."""
        if not self.args.install_from:
            return
        step("install into a fresh prefix")
        shared = tempfile.mkdtemp(prefix="korvane-installed-")
        try:
            self.run_read_only_example(shared)
        finally:
            shutil.rmtree(shared, ignore_errors=True)

    def run_read_only_example(self, shared):
        prefix = os.path.join(shared, "usr")
        done = subprocess.run([self.args.cmake, "--install", self.args.install_from,
                               "--prefix", prefix], capture_output=True, text=True, timeout=120)
        if done.returncode != 0:
            raise StepFailed(f"cmake --install: {done.stderr.strip()}")
        example = os.path.join(prefix, EXAMPLE)
        user, home, suppressions = None, self.home, SUPPRESSIONS
        if os.geteuid() == 0:
            user, home = NOBODY, os.path.join(shared, "home")
            os.chmod(shared, 0o755)  # private as made: the user is to reach the prefix
            shutil.copytree(self.home, home)  # the settings: no about box, the same place
            suppressions = shutil.copy(SUPPRESSIONS, shared)  # the source tree may be private
            for top, _, files in os.walk(home):
                for name in (top, *(os.path.join(top, f) for f in files)):
                    os.chown(name, NOBODY, NOBODY)
        else:
            os.chmod(example, 0o444)
        folder = os.path.dirname(example)
        before = (open(example, "rb").read(), os.stat(example), sorted(os.listdir(folder)))

        step(f"installed korvane {EXAMPLE}{' as an ordinary user' if user else ''}")
        if self.app:
            self.app.kill()
        self.app = Korvane(self.x, os.path.join(prefix, "bin", "korvane"), home,
                           os.path.join(self.work, "korvane.log"), (example,), user=user,
                           suppressions=suppressions)
        self.app.find_main_window()
        wait_until(f"the title to name {example}",
                   lambda: self.app.title() == f"Korvane [{example}]")
        shown = self.wait_schematic("the example's schematic", lambda p: has_dark(p, self.img))
        shown = self.x.settled(self.img)

        step("Ctrl+S: a message names the file and the reason")
        known = self.x.visible_windows()
        self.keys("ctrl+s")
        box = self.x.new_window("the message that the file cannot be saved", "^Korvane$", known)
        text = self.message_text(box)
        # The reason as Qt words it in Russian for EACCES.
        expected = f'Не удается сохранить файл "{example}". Доступ запрещён'
        if text != expected:
            raise StepFailed(f"the message reads {text!r}, expected {expected!r}")
        self.x.keys(box, "Return")
        self.x.gone("the message to close", box)

        after = (open(example, "rb").read(), os.stat(example), sorted(os.listdir(folder)))
        for what, old, new in (("contents", before[0], after[0]),
                               ("mode", before[1].st_mode, after[1].st_mode),
                               ("time of change", before[1].st_mtime_ns, after[1].st_mtime_ns),
                               ("folder", before[2], after[2])):
            if old != new:
                raise StepFailed(f"the failed save changed the example's {what}")
        if self.app.title() != f"Korvane [{example}]":
            raise StepFailed(f"after the failed save the title is {self.app.title()!r}")
        self.wait_schematic("the schematic as before the save",
                            lambda p: same_region(p, shown, self.img), timeout=5)

        box = self.save_question(lambda: self.keys("alt+F4"))
        self.answer(box, "alt+Cyrillic_en")
        if self.app.wait_exit() != 0:
            raise StepFailed("korvane did not end cleanly after the failed save")
        self.app.kill()  # closes its log
        self.app = None

    def message_text(self, box):
        """The text of a message box as a user copies it: the style lets the mouse select a
        message's text, and a selection goes to the X primary selection."""
        # Under Xvfb a modal box can stay black until it is exposed again (a plain Qt program
        # shows the same): moving it repaints it.
        self.x.xdotool("windowmove", box, 20, self.x.height - 200)
        def drawn():
            return not is_dark(self.x.screenshot().pixel(*self.x.window_rect(box).centre))
        wait_until("the message to be drawn", drawn)
        r = self.x.window_rect(box)
        p = self.x.settled(r)

        def reddish(rgb):
            return rgb[0] > 150 and rgb[1] < 100
        icon = [x for y in range(r.y, r.bottom) for x in range(r.x, r.right)
                if reddish(p.pixel(x, y))]
        left = (max(icon) if icon else r.x) + 4
        # Bands of rows with dark pixels right of the icon: the lines of text, then the button.
        bands = []
        for y in range(r.y, r.bottom):
            xs = [x for x in range(left, r.right) if is_dark(p.pixel(x, y))]
            if not xs:
                continue
            if bands and y - bands[-1][1] <= 6:
                bands[-1][1], bands[-1][2] = y, bands[-1][2] + xs
            else:
                bands.append([y, y, xs])
        if len(bands) < 2:
            write_png(p, r, os.path.join(self.args.out, "message.png"))
            raise StepFailed("the message box shows no text above its button")
        text = bands[:-1]
        first, last = text[0], text[-1]
        # From the first letter's left half to past the end of the last line.
        start = (min(x for band in text for x in band[2]) + 1, first[0] + 4)
        end = (max(x for band in text for x in band[2]) + 3, last[1] - 3)
        self.x.drag(start, end)
        done = subprocess.run(["xclip", "-o", "-selection", "primary"], env=self.x.env,
                              capture_output=True, timeout=10)
        if done.returncode != 0:
            write_png(p, r, os.path.join(self.args.out, "message.png"))
            raise StepFailed(f"no text was selected in the message box: {done.stderr!r}")
        return done.stdout.decode("utf-8", errors="replace").strip()

    # --- the shorter pass at screen scale 2 ---
    def scaled_run(self):
        step(f"QT_SCALE_FACTOR={self.scale}: first start with a fresh settings folder")
        self.start()
        about = self.x.new_window("the about box on the first start", "^О программе", [],
                                  timeout=30)
        self.x.keys(about, "Escape")
        self.x.gone("the about box to close", about)
        self.app.find_main_window()
        time.sleep(0.5)
        self.img = self.find_surface()
        step(f"drawing surface on the screen: {self.img}")
        sx, sy = 200, 160  # even: whole pixels of the program
        step("add an input point with ctrl+shift+i at the pointer")
        before = self.schematic()
        self.x.move_pointer(self.img.x + sx, self.img.y + sy)
        time.sleep(0.1)
        self.keys("ctrl+shift+i")
        self.wait_schematic("the input point to appear",
                            lambda p: changed_box(before, p, self.img) is not None)
        box = changed_box(before, self.x.settled(self.img), self.img)
        size = 25 * self.scale
        if not (size <= box.w <= size + 4 * self.scale and size <= box.h <= size + 4 * self.scale):
            raise StepFailed(f"the input point covers {box}, expected about {size}x{size}")
        self.check_landing("the input point", box, sx, sy)
        self.save_as(self.kvb, (), b"KV\x02\x00\x00\x00")
        self.save_over_by_bare_name(self.kvb, ())
        step("close, answering No to the save question")
        box = self.save_question(lambda: self.keys("alt+F4"))
        self.answer(box, "alt+Cyrillic_en")
        if self.app.wait_exit() != 0:
            raise StepFailed("korvane did not exit cleanly")
        self.restarts(3)

    def open(self, path, show_dialog):
        step(f"open {os.path.basename(path)} with Ctrl+O")
        dlg = show_dialog(lambda: self.keys("ctrl+o"))
        self.file_dialog(dlg, path)
        wait_until(f"the title to name {path}", lambda: path in self.app.title())

    def compare_with_reference(self, path):
        def same(p):
            return same_region(p, self.reference, self.img)
        try:
            self.wait_schematic(f"the schematic of {os.path.basename(path)}", same, timeout=5)
        except StepFailed:
            p = self.schematic()
            box = changed_box(p, self.reference, self.img)
            write_png(p, self.img, os.path.join(self.args.out, "reopened.png"))
            write_png(self.reference, self.img, os.path.join(self.args.out, "saved.png"))
            raise StepFailed(f"{path} reopened differs from what was saved in {box}") from None

    def dump(self, path):
        done = subprocess.run([self.args.cli, "dump", path], capture_output=True, text=True,
                              timeout=30)
        if done.returncode != 0:
            raise StepFailed(f"korvane-cli dump {path}: {done.stderr.strip()}")
        return json.loads(done.stdout)["elements"]

    def check_saved_circuit(self):
        """Both files hold the circuit that was built, as korvane-cli reads them."""
        if not self.args.cli:
            return
        step("korvane-cli reads the same circuit from both files")
        text, binary = self.dump(self.kvs), self.dump(self.kvb)
        if text != binary:
            raise StepFailed(f"the two files hold different circuits:\n{text}\n{binary}")
        by_name = {e["name"]: e for e in text}
        expected = {"InputPoint1": "InputType", "InputPoint2": "InputType",
                    "AndElement1": "AndType", "OutputPoint1": "OutputType"}
        if {n: e["type"] for n, e in by_name.items()} != expected:
            raise StepFailed(f"the saved elements are {sorted(by_name)}")
        ids = {n: e["id"] for n, e in by_name.items()}
        gate = by_name["AndElement1"]
        wiring = {
            "the gate's drivers": (sorted(gate["inputs"]),
                                   sorted([ids["InputPoint1"], ids["InputPoint2"]])),
            "the gate's load": (gate["outputs"], [ids["OutputPoint1"]]),
            "the output's driver": (by_name["OutputPoint1"]["inputs"], [ids["AndElement1"]]),
            "the switches": ([by_name["InputPoint1"]["active"], by_name["InputPoint2"]["active"]],
                             [True, True]),
        }
        for what, (actual, wanted) in wiring.items():
            if actual != wanted:  # JSON true equals Python 1 as well
                raise StepFailed(f"{what} saved as {actual}, expected {wanted}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--korvane", required=True)
    parser.add_argument("--cli")
    parser.add_argument("--out", default=".")
    parser.add_argument("--screenshot")
    parser.add_argument("--install-from", help="a build folder to install the project from")
    parser.add_argument("--cmake", default="cmake")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    tools = ("Xvfb", "openbox", "xdotool", "xwd", "xwininfo", "xprop", "xclip")
    missing = [tool for tool in tools if not shutil.which(tool)]
    if missing:
        print(f"FAILED: {', '.join(missing)} not found; scripts/run-tests installs them "
              "(packages xvfb, openbox, xdotool, x11-apps, x11-utils, xclip), or skip this test "
              "with ctest -LE e2e",
              file=sys.stderr)
        return 1

    def overtime(*_):
        raise StepFailed("the whole session took longer than 5 minutes")
    signal.signal(signal.SIGALRM, overtime)
    signal.alarm(300)

    work = tempfile.mkdtemp(prefix="korvane-e2e-")
    started = time.monotonic()
    sessions = []
    try:
        # Under the window manager at scale 1, then a shorter pass at screen scale 2 on a
        # screen that holds the whole window.
        for scale, screen, run in ((1, SCREEN, "full_run"), (2, SCALED_SCREEN, "scaled_run")):
            folder = os.path.join(work, f"scale{scale}")
            os.makedirs(folder)
            x = XSession(*screen, folder)
            sessions.append(Session(x, args, folder, scale))
            getattr(sessions[-1], run)()
            sessions[-1].finish()
    except StepFailed as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        session = sessions[-1] if sessions else None
        try:
            p = session.x.screenshot()
            write_png(p, Rect(0, 0, p.width, p.height), os.path.join(args.out, "failure.png"))
            print(f"screen at the failure: {os.path.join(args.out, 'failure.png')}",
                  file=sys.stderr)
        except Exception as e:  # the report above matters more than the picture
            print(f"no screenshot: {e}", file=sys.stderr)
        if session:
            with open(os.path.join(session.work, "korvane.log"), errors="replace") as log:
                sys.stderr.write(log.read()[-4000:])
        return 1
    finally:
        signal.alarm(0)
        for session in sessions:
            session.finish()
        shutil.rmtree(work, ignore_errors=True)
    print(f"1 passed, 0 failed ({time.monotonic() - started:.0f} s)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
