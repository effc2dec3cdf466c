"""How the workbench looks on the display, measured in screenshots: numbers shown whole in
their fields, labels clear of what stands beside them, whole and visible colour-table
markers, underlined mnemonic letters, the caret before a field's first digit, and dialog
frames that offer what a dialog can do.

A window that has just opened may still show what was on the screen before it, until its
first picture arrives; so each look is waited for, and a look that never comes fails the
test when the wait runs out."""

from driver import screen as px
from driver.case import DisplayTest
from driver.templates import COLORTABLE, DISTORTION, STRIP
from driver.windows import Rect

DARK = 110  # a channel below this is ink (text, frames, markers)
GAP = 4  # pixels between a text and what stands beside it, that show it apart
MARKER = (50, 50, 50)  # the outline of a colour-table marker


def inked_columns(image, level=DARK):
    return px.dark_columns(image, level)


def caret_columns(image):
    """The columns black down the whole height of a field's inside but a row: the caret."""
    return [x for x in range(image.size[0])
            if sum(max(image.getpixel((x, y))) < 40 for y in range(image.size[1])) >=
            image.size[1] - 1]


def text_fits(image):
    """The text inside a field's border ends two columns or more before the border on its
    right: nothing of it is cut there."""
    columns = inked_columns(image)
    return bool(columns) and columns[-1] <= image.size[0] - 3


def clear_of_right_edge(image):
    """Some text in the image, and GAP blank columns or more after it."""
    columns = inked_columns(image)
    return bool(columns) and columns[-1] <= image.size[0] - 1 - GAP


def text_clear_of_frame(image):
    """The radio button's text ends GAP columns or more before the frame's right line (the
    last column drawn down the whole row, in the frame's light grey or darker)."""
    lines = [x for x in range(image.size[0])
             if all(max(image.getpixel((x, y))) < 225 for y in range(image.size[1]))]
    if not lines:
        return False
    text = [x for x in inked_columns(image) if x < lines[-1] - 1]
    return bool(text) and text[-1] <= lines[-1] - 1 - GAP


def whole_marker(image):
    """A marker's outline of eight rows or more, inside the band, and as wide as its height
    makes a whole triangle."""
    box = px.boxes_of(image, lambda p: p == MARKER)
    return box is not None and box.h >= 8 and box.x > 0 and box.w == 2 * (box.h // 2) + 1


def underlined(image):
    """The lowest ink of a label is one short line (under its letter), not the word's foot."""
    rows = px.dark_rows(image)
    if not rows:
        return False
    lowest = image.crop((0, rows[-1], image.size[0], rows[-1] + 1))
    under = px.runs(inked_columns(lowest))
    return len(under) == 1 and under[0][1] - under[0][0] <= 9


def inside(field):
    """A field's inside: its border and rounded corners left out."""
    return Rect(field.x + 1, field.y + 4, field.w - 2, field.h - 8)


class Looks(DisplayTest):
    def editor_with_sphere(self):
        self.editor = self.bench.new_project_with_editor()
        self.bench.insert(self.editor, "sphere")
        return self.editor

    def texture_dialog(self):
        self.editor, tex = self.bench.texture_of_a_new_sphere()
        return tex

    def look(self, rect, condition, what):
        return self.bench.screen.wait_for(rect, condition, what)

    def caret_moves_nothing(self, field, what):
        """With the focus in the field, Home and End show the same picture but for the caret:
        the whole text fits, nothing scrolls."""
        self.input.click(*field.centre)
        inner = inside(field)
        self.input.key("Home")
        start = self.look(inner, caret_columns, "the caret in %s" % what)
        at_start = caret_columns(start)
        self.input.key("End")
        end = self.look(inner, lambda im: caret_columns(im) and caret_columns(im) != at_start,
                        "the caret at the end of %s" % what)
        differing = [x for x in range(inner.w)
                     if [start.getpixel((x, y)) for y in range(inner.h)] !=
                     [end.getpixel((x, y)) for y in range(inner.h)]]
        self.assertLessEqual(len(px.runs(differing)), 2, "%s scrolled: its text does not fit"
                             % what)

    def test_tool_strip_fields_show_their_whole_values(self):
        editor = self.editor_with_sphere()
        # A click on empty space takes the focus from the strip (its first field has it, its
        # text selected).
        area = self.bench.drawing_area(editor)
        self.input.click(area.x + 5, area.y + 5)
        strip = self.bench.strip(editor)
        for name in STRIP:
            if name.startswith(("rot ", "pos ")):
                self.look(inside(strip.control(name)), text_fits,
                          "the strip's %s to show its whole value" % name)
        # While a drag holds the button, the lower fields show the sphere's position.
        x0, y0 = self.bench.view_point(area, 0, 0)
        before = self.bench.screen.grab(inside(strip.control("pos x"))).tobytes()
        self.input.press(x0, y0)
        for i in range(1, 5):
            self.input.move(x0 + 15 * i, y0 + 9 * i)
        self.look(inside(strip.control("pos x")), lambda im: im.tobytes() != before,
                  "the strip to show the dragged sphere's position")
        for name in ("pos x", "pos y"):
            self.look(inside(strip.control(name)), text_fits,
                      "the strip's %s to show the dragged object's whole value" % name)
        self.input.release()
        self.caret_moves_nothing(strip.control("pos z"), "the strip's -200.0000")

    def test_labels_and_texts_leave_room_beside_them(self):
        tex = self.texture_dialog()
        label = tex.control("wideness label")
        field = tex.control("wideness")
        self.look(Rect(label.x, label.y, field.x - label.x, label.h), clear_of_right_edge,
                  '"Wideness" to stand clear of its field')
        tex.click("distortion")
        dist = self.bench.dialog("Distortion", DISTORTION)
        radio = dist.control("turbulence")
        frame = dist.control("turbulence frame")
        self.look(Rect(radio.x, radio.y + 2, frame.right + 2 - radio.x, radio.h - 4),
                  text_clear_of_frame, '"Turbulence" to stand clear of its frame')
        dist.close_with("ok")
        tex.close_with("ok")

    def test_colour_table_markers_are_whole_and_high(self):
        tex = self.texture_dialog()
        tex.click("colortable")
        colours = self.bench.dialog("Colortable", COLORTABLE)
        # The new table's stop at 0.5 on the colour band, and its alpha 0 at the alpha band's
        # left end: each a triangle, whole. (The strip above overlaps a band's first rows.)
        for band in ("markers", "alpha markers"):
            rect = colours.control(band)
            self.look(Rect(rect.x, rect.y + 5, rect.w, rect.h - 5), whole_marker,
                      "a whole marker of 8 rows or more on the %s" % band)
        colours.close_with("ok")
        tex.close_with("ok")

    def test_mnemonic_letters_are_underlined(self):
        tex = self.texture_dialog()
        for name, text in (("function label", "&Function"), ("wideness label", "&Wideness")):
            self.look(tex.control(name), underlined, "%s to show its letter underlined" % text)
        tex.close_with("ok")

    def test_the_caret_stands_before_the_first_digit(self):
        tex = self.texture_dialog()
        field = tex.control("ambient")
        inner = inside(field)
        unfocused = self.look(inner, lambda im: inked_columns(im) and not caret_columns(im),
                              "the field's number without a caret")
        first_digit = inked_columns(unfocused)[0]
        self.input.click(*field.centre)
        self.input.key("Home")
        self.look(inner, lambda im: caret_columns(im) and min(caret_columns(im)) < first_digit,
                  "the caret before the first digit")
        tex.close_with("ok")

    def test_dialog_frames_offer_what_a_dialog_can_do(self):
        tex = self.texture_dialog()
        w = self.windows
        self.assertIn("DIALOG", w.window_types(tex.win))
        self.assertEqual(w.transient_for(tex.win), self.editor.id)
        functions, _ = w.motif_hints(tex.win)
        self.assertIsNotNone(functions)
        self.assertFalse(functions & (0x08 | 0x10), "the dialog asks for minimise or maximise")
        offered = w.allowed_actions(tex.win)
        for action in ("MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"):
            self.assertNotIn(action, offered)
        # The editor, a window of the sizing kind, keeps them.
        self.assertTrue({"MAXIMIZE_HORZ", "RESIZE", "MINIMIZE"} <= w.allowed_actions(self.editor))
        tex.close_with("ok")
