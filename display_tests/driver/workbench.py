"""The workbench (lumowin) on a test display, driven as a user drives it: by menus and their
mnemonics, clicks at places the user sees, typing and dialog keys. What a test learns comes
from the screen, window titles and places, and the files the workbench writes.

Dialog controls are found by their place in the dialog's template: template units are
converted to pixels as the window layer lays dialogs out (a unit is a quarter of the dialog
font's 6-pixel average width across and an eighth of its 13-pixel height down)."""

import os
import re
import subprocess

from driver import screen as px
from driver.screen import Screen
from driver.user_input import UserInput
from driver.waiting import wait_until, wait_for_file
from driver.windows import Rect, Windows

EDITOR_BACKGROUND = (130, 130, 130)
ELAPSED = re.compile(r"\d\d:\d\d:\d\d")  # a finished trace's title


def dialog_units_x(du):
    return (du * 6 + (2 if du >= 0 else -2)) // 4


def dialog_units_y(du):
    return (du * 13 + (4 if du >= 0 else -4)) // 8


class ProgramEnded(AssertionError):
    pass


class Workbench:
    def __init__(self, session, workdir, log_path, program):
        self.session = session
        self.workdir = workdir
        self.log_path = log_path
        self.windows = Windows(session.x)
        self.input = UserInput(session.name, session.x)
        self.screen = Screen(session.name)
        with open(log_path, "wb") as log:
            self.proc = subprocess.Popen([program], cwd=workdir, env=session.env(), stdout=log,
                                         stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        self.ended_as_asked = False
        self.project = self.window("Lumo[1]")
        self.wait_active(self.project)

    # The program itself.
    def running(self):
        if self.proc.poll() is not None:
            raise ProgramEnded("lumowin ended with exit status %s; its output:\n%s" %
                               (self.proc.returncode, self.output()))
        return True

    def output(self):
        with open(self.log_path, errors="replace") as f:
            return f.read()

    def wait_exit(self, timeout=20):
        """Waits for the program to end as the test asked it to (Exit); its exit status."""
        status = self.proc.wait(timeout)
        self.ended_as_asked = True
        return status

    def close(self):
        """Ends the program; raises ProgramEnded if it had ended by itself before, unless the
        test waited for that end (wait_exit)."""
        ended_before = self.proc.poll() is not None and not self.ended_as_asked
        if not ended_before:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        if ended_before:
            self.running()

    def wait(self, condition, what, timeout=None):
        """wait_until that also fails at once when the program has ended."""
        return wait_until(lambda: self.running() and condition(), timeout, what)

    # Windows.
    def window(self, title, timeout=None):
        self.running()
        return self.wait(lambda: self._shown(title), "a window titled %r" %
                         (title.pattern if isinstance(title, re.Pattern) else title), timeout)

    def new_window(self, title, *known):
        """A shown window with this title that is none of the known ones (a message box
        captioned as the dialog that opened it)."""
        ids = {w.id for w in known}
        return self.wait(lambda: next((w for w in self.windows.find(title) if w.id not in ids
                                       and self.windows.frame(w) is not None), None),
                         "a new window titled %r" % title)

    def _shown(self, title):
        for win in self.windows.find(title):
            if self.windows.frame(win) is not None and self.windows.geometry(win):
                return win
        return None

    def wait_gone(self, win):
        self.wait(lambda: not self.windows.is_viewable(win),
                  "the window %r to close" % self.windows.title_or_id(win))

    def wait_active(self, win):
        self.wait(lambda: self.windows.active() == win.id,
                  "the window %r to have the focus" % self.windows.title_or_id(win))

    def title(self, win):
        return self.windows.title(win)

    def rect(self, win):
        return self.windows.geometry(win)

    def focus(self, win):
        """Gives a top-level window the focus as a user does: a click on its title bar."""
        if self.windows.active() == win.id:
            return
        frame = self.windows.frame_geometry(win)
        inner = self.rect(win)
        self.input.click(frame.x + frame.w // 3, (frame.y + inner.y) // 2)
        self.wait_active(win)

    # Menus.
    def menu(self, win, *letters):
        """Chooses a menu item with the keyboard: Alt and the first mnemonic letter, then the
        letter of each item down the path. Each step waits for its pop-up to be shown, the last
        one for every pop-up to close."""
        self.focus(win)
        self.input.key("alt+" + letters[0])
        for depth, letter in enumerate(letters[1:], 1):
            self.wait_popups(depth)
            self.input.key(letter)
        self.wait_popups(0)

    def menu_by_mouse(self, win, *positions):
        """Chooses a menu item with the mouse: a click on the menu bar's item at the first
        position, then on the item at each next position of the pop-up that opened (separators
        are not counted). Each step waits for its pop-up, the last for every pop-up to close."""
        # A window just opened may not show its menu bar yet.
        items = self.wait(lambda: (lambda i: len(i) > positions[0] and i)(
            self.menu_bar_items(win)), "the menu bar")
        self.input.click(*items[positions[0]].centre)
        for depth, position in enumerate(positions[1:], 1):
            popup = self.wait_popups(depth)[-1]
            self.input.click(*self.popup_items(popup, position + 1)[position].centre)
        if len(positions) > 1:
            self.wait_popups(0)

    def wait_popups(self, count):
        """Waits until exactly `count` pop-up menus are shown; returns their places."""
        def shown():
            p = self.windows.popups()
            return (p,) if len(p) == count else None
        return self.wait(shown, "%d pop-up menus to be shown" % count)[0]

    def menu_bar_items(self, win):
        """The places of a window's menu bar items, left to right, from the screen."""
        bar = self.menu_bar(win)
        if bar.h == 0:
            return []
        inner = Rect(bar.x + 2, bar.y + 2, bar.w - 4, bar.h - 4)
        image = self.screen.grab(inner)
        return [Rect(inner.x + a, bar.y, b - a + 1, bar.h)
                for a, b in px.text_runs_across(image)]

    def menu_bar(self, win):
        """The menu bar: the rows of the window above its client area that share the bar's
        colour (that of its top left pixel)."""
        r = self.rect(win)
        image = self.screen.grab(Rect(r.x, r.y, r.w, min(r.h, 60)))
        colour = image.getpixel((1, 1))
        rows = 0
        while rows < image.size[1] and image.getpixel((1, rows)) == colour:
            rows += 1
        # A bar is light; a window not drawn yet shows what was there before.
        return Rect(r.x, r.y, r.w, rows if min(colour) > 200 and rows > 8 else 0)

    def popup_items(self, popup, at_least=1):
        """The places of the items of a shown pop-up menu, top to bottom, from the screen (its
        frame left out), once it shows at_least items on its light ground (a pop-up just
        opened may not be drawn yet)."""
        inner = Rect(popup.x + 3, popup.y + 3, popup.w - 6, popup.h - 6)

        def items():
            image = self.screen.grab(inner)
            if min(px.commonest(image)) < 200:
                return None
            # A separator is a line of one or two rows; an item's text is taller.
            found = [Rect(popup.x, inner.y + a, popup.w, b - a + 1)
                     for a, b in px.text_runs_down(image) if b - a >= 3]
            return found if len(found) >= at_least else None

        return self.wait(items, "a pop-up menu of %d items or more" % at_least)

    def highlighted_item(self, popup, count=1):
        """The index of the item a shown pop-up of count items or more highlights (its row's
        ground differs from the pop-up's), or None."""
        items = self.popup_items(popup, count)
        image = self.screen.grab(popup)
        ground = px.commonest(image)
        for i, item in enumerate(items):
            row = image.crop((0, item.y - popup.y, popup.w, item.bottom - popup.y))
            if px.commonest(row) != ground:
                return i
        return None

    # Editors.
    def open_editor(self):
        before = set(w.id for w in self.windows.find(re.compile(r"Editor\[.*\]")))
        self.menu(self.project, "e")
        return self.wait(lambda: next((w for w in self.windows.find(re.compile(
            r"Editor\[.*\]")) if w.id not in before and self._shown(self.title(w))), None),
                         "a new editor window")

    INSERT_LETTERS = {"sphere": "s", "plane": "p", "tube": "t", "quadric": "q", "light": "l"}

    def new_project_with_editor(self):
        """Project, New, then Editor: the editor of an empty scene."""
        self.menu(self.project, "p", "n")
        return self.open_editor()

    def insert(self, editor, kind):
        """Object, Insert, and the kind ("sphere", "plane", "tube", "quadric", "light")."""
        self.menu(editor, "o", "i", self.INSERT_LETTERS[kind])

    def pick(self, editor, x=0.0, y=0.0):
        """A click where the default view shows the world point (x, y, 0)."""
        self.input.click(*self.view_point(self.drawing_area(editor), x, y))

    def sphere_of_radius(self, editor, radius):
        """A new sphere at the origin, its radius typed in its dialog (opened by a double
        click on it)."""
        from driver.templates import SPHERE
        self.insert(editor, "sphere")
        self.input.double_click(*self.view_point(self.drawing_area(editor), 0, 0))
        sphere = self.dialog("Sphere", SPHERE)
        sphere.type_into("radius", radius)
        sphere.close_with("ok")

    def texture_of_a_new_sphere(self):
        """A new scene with one sphere, picked, and its texture dialog open: (editor, dialog)."""
        from driver.templates import TEXTURE
        editor = self.new_project_with_editor()
        self.insert(editor, "sphere")
        self.pick(editor)
        self.menu(editor, "o", "t")
        return editor, self.dialog("Texture", TEXTURE)

    def drawing_area(self, editor):
        """The editor's drawing area on the screen: its grey background."""
        r = self.rect(editor)
        return self.wait(lambda: (lambda a: a and a.offset(r.x, r.y))(
            px.area_of_colour(self.screen.grab(r), EDITOR_BACKGROUND)),
                         "the editor's drawing area")

    @staticmethod
    def view_point(area, x, y):
        """Where the default view (eye at z = -200, perspective) shows the world point
        (x, y, 0): (W/2 + W x / 200, H/2 - H y / 200) in the drawing area."""
        return (area.x + area.w // 2 + int(area.w * x / 200),
                area.y + area.h // 2 - int(area.h * y / 200))

    # Dialogs.
    def dialog(self, title, controls):
        """The dialog window titled `title` once it is shown and has the focus; `controls`
        names its controls' template rectangles (driver.templates)."""
        win = self.window(title)
        self.wait_active(win)
        return Dialog(self, win, controls)

    def strip(self, editor):
        """The editor's tool strip as a dialog: it lies one pixel below the drawing area."""
        from driver.templates import STRIP
        area = self.drawing_area(editor)
        return Dialog(self, None, STRIP, origin=(area.x, area.bottom + 1))

    # Tracers.
    def trace_and_save(self, tracer, picture):
        """Picture, Trace; waits for the elapsed time in the title; Picture, Save as TGA into
        the path; the saved picture as read_tga reads it."""
        self.menu(tracer, "p", "t")
        self.wait(lambda: ELAPSED.fullmatch(self.title(tracer) or ""), "the trace to finish")
        return self.save_picture(tracer, picture)

    def save_picture(self, tracer, picture):
        """Picture, Save as TGA into the path, the message that it was saved confirmed."""
        from driver.scene_files import read_tga
        self.menu(tracer, "p", "a")
        self.answer_file_dialog("Save As", picture)
        saved = self.window(picture)
        self.input.key("Return")
        self.wait_gone(saved)
        return wait_for_file(picture, read_tga)

    # Files.
    def path(self, name):
        return os.path.join(self.workdir, name)

    def answer_file_dialog(self, title, path):
        """Types a path into the file dialog titled `title` and confirms it with Enter."""
        dialog = self.window(title)
        self.wait_active(dialog)
        self.input.key("ctrl+a")
        self.input.type(path)
        self.input.key("Return")
        return dialog

    def open_scene(self, path):
        """Project, Open, the path typed in "Load Scene"; waits for the project window."""
        self.menu(self.project, "p", "o")
        self.wait_gone(self.answer_file_dialog("Load Scene", path))
        self.wait_active(self.project)

    def save_scene(self, path):
        """Project, Save, the path typed in "Save Scene"; waits for the whole file."""
        from driver.scene_files import read_scene
        if os.path.exists(path):
            os.remove(path)
        self.menu(self.project, "p", "s")
        dialog = self.answer_file_dialog("Save Scene", path)
        self.wait_gone(dialog)
        wait_for_file(path, read_scene)
        return read_scene(path)


class Dialog:
    """A dialog window and its controls, addressed by name (their template rectangles)."""

    def __init__(self, bench, win, controls, origin=None):
        self.bench = bench
        self.win = win
        self.controls = controls
        self.origin = origin

    @property
    def rect(self):
        return self.bench.rect(self.win)

    def control(self, name):
        """The screen rectangle of a control."""
        x, y, cx, cy = self.controls[name]
        ox, oy = self.origin or (self.rect.x, self.rect.y)
        return Rect(ox + dialog_units_x(x), oy + dialog_units_y(y), dialog_units_x(cx),
                    dialog_units_y(cy))

    def click(self, name):
        """A click on a control, the dialog having the focus first (as after another window
        closed over it)."""
        if self.win is not None:
            self.bench.focus(self.win)
        self.bench.input.click(*self.control(name).centre)

    def type_into(self, name, text):
        """Clicks into a field, selects what it holds and types text over it."""
        self.click(name)
        self.bench.input.key("ctrl+a")
        self.bench.input.type(text)

    def click_band(self, name, position):
        """A click on a colour table's marker band where the dialog takes the table position
        `position`: at x = position * (band width - 5) in the dialog's client area (the band
        lies one template unit right of the dialog's edge). Returns the position clicked."""
        band = self.control(name)
        usable = band.w - 5
        x = round(position * usable)
        self.bench.input.click(self.rect.x + x, band.y + band.h // 2)
        return x / usable

    def grab(self, name=None):
        return self.bench.screen.grab(self.control(name) if name else self.rect)

    def close_with(self, name):
        self.click(name)
        self.wait_closed()

    def wait_closed(self):
        self.bench.wait_gone(self.win)
