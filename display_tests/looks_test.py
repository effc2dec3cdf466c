"""How the workbench looks on the display, measured in screenshots: numbers shown whole in
their fields, labels clear of what stands beside them, whole and visible colour-table
markers, underlined mnemonic letters, the caret before a field's first digit, and dialog
frames that offer what a dialog can do."""

from driver import screen as px
from driver.case import DisplayTest
from driver.templates import COLORTABLE, DISTORTION, STRIP, TEXTURE
from driver.windows import Rect

DARK = 110  # a channel below this is ink (text, frames, markers)
GAP = 4  # pixels between a text and what stands beside it, that show it apart


def inked_columns(image, level=DARK):
    return px.dark_columns(image, level)


def caret_columns(image):
    """The columns black down the whole height of a field's inside but a row: the caret."""
    return [x for x in range(image.size[0])
            if sum(max(image.getpixel((x, y))) < 40 for y in range(image.size[1])) >=
            image.size[1] - 1]


class Looks(DisplayTest):
    def editor_with_sphere(self):
        self.editor = self.bench.new_project_with_editor()
        self.bench.insert(self.editor, "sphere")
        return self.editor

    def texture_dialog(self):
        self.editor_with_sphere()
        self.bench.pick(self.editor)
        self.bench.menu(self.editor, "o", "t")
        return self.bench.dialog("Texture", TEXTURE)

    def assert_text_fits(self, field_rect, what):
        """The text of a field (read inside its border) ends two columns or more before the
        border on its right: nothing of it is cut there."""
        inner = Rect(field_rect.x + 1, field_rect.y + 3, field_rect.w - 2, field_rect.h - 6)
        columns = inked_columns(self.bench.screen.grab(inner))
        self.assertTrue(columns, "%s shows no text" % what)
        self.assertLessEqual(columns[-1], inner.w - 3, "%s: the text runs into the border" % what)

    def assert_caret_moves_nothing(self, field, what):
        """With the focus in the field, Home and End show the same picture but for the caret:
        the whole text fits, nothing scrolls."""
        self.input.click(*field.centre)
        inner = Rect(field.x + 1, field.y + 4, field.w - 2, field.h - 8)
        self.input.key("Home")
        start = self.caret_shown(inner)
        self.input.key("End")
        end = self.caret_shown(inner)
        differing = [x for x in range(inner.w)
                     if [start.getpixel((x, y)) for y in range(inner.h)] !=
                     [end.getpixel((x, y)) for y in range(inner.h)]]
        self.assertLessEqual(len(px.runs(differing)), 2, "%s scrolled: its text does not fit"
                             % what)

    def caret_shown(self, inner):
        """The inside of a focused field once its (blinking) caret shows."""
        return self.bench.screen.wait_for(inner, lambda im: caret_columns(im),
                                          "the caret to be shown")

    def test_tool_strip_fields_show_their_whole_values(self):
        editor = self.editor_with_sphere()
        # A click on empty space takes the focus from the strip (its first field has it, its
        # text selected).
        area = self.bench.drawing_area(editor)
        self.input.click(area.x + 5, area.y + 5)
        strip = self.bench.strip(editor)
        for name in STRIP:
            if name.startswith(("rot ", "pos ")):
                self.assert_text_fits(strip.control(name), "the strip's %s (view)" % name)
        # While a drag holds the button, the lower fields show the sphere's position.
        area = self.bench.drawing_area(editor)
        x0, y0 = self.bench.view_point(area, 0, 0)
        self.input.press(x0, y0)
        for i in range(1, 5):
            self.input.move(x0 + 15 * i, y0 + 9 * i)
        for name in ("pos x", "pos y"):
            field = strip.control(name)
            self.bench.screen.wait_for(field, lambda im: True, "the strip")
            self.assert_text_fits(field, "the strip's %s (dragged object)" % name)
        self.input.release()
        self.assert_caret_moves_nothing(strip.control("pos z"), "the strip's -200.0000")

    def test_labels_and_texts_leave_room_beside_them(self):
        tex = self.texture_dialog()
        label = tex.control("wideness label")
        field = tex.control("wideness")
        row = self.bench.screen.grab(Rect(label.x, label.y, field.x - label.x, label.h))
        self.assertLessEqual(inked_columns(row)[-1], row.size[0] - 1 - GAP,
                             '"Wideness" touches its field')
        tex.click("distortion")
        dist = self.bench.dialog("Distortion", DISTORTION)
        radio = dist.control("turbulence")
        frame = dist.control("turbulence frame")
        # The frame's right line: the last column drawn down the whole row, in the frame's
        # light grey or darker.
        row = self.bench.screen.grab(Rect(radio.x, radio.y + 2, frame.right + 2 - radio.x,
                                          radio.h - 4))
        lines = [x for x in range(row.size[0])
                 if all(max(row.getpixel((x, y))) < 225 for y in range(row.size[1]))]
        self.assertTrue(lines, "no frame beside the radio button")
        text = [x for x in inked_columns(row) if x < lines[-1] - 1]
        self.assertLessEqual(text[-1], lines[-1] - 1 - GAP, '"Turbulence" touches its frame')
        dist.close_with("ok")
        tex.close_with("ok")

    def test_colour_table_markers_are_whole_and_high(self):
        tex = self.texture_dialog()
        tex.click("colortable")
        colours = self.bench.dialog("Colortable", COLORTABLE)
        # The new table's stop at 0.5 on the colour band, and its alpha 0 at the alpha band's
        # left end: each a triangle outlined in dark grey, whole.
        for band in ("markers", "alpha markers"):
            rect = colours.control(band)
            # The strip above overlaps the band's first rows.
            rect = Rect(rect.x, rect.y + 5, rect.w, rect.h - 5)
            box = px.boxes_of(self.bench.screen.grab(rect), lambda p: p == (50, 50, 50))
            self.assertIsNotNone(box, "no marker on the %s" % band)
            self.assertGreaterEqual(box.h, 8, "the marker on the %s is tiny" % band)
            self.assertGreater(box.x, 0, "the marker on the %s is cut at its left" % band)
            self.assertEqual(box.w, 2 * (box.h // 2) + 1,
                             "the marker on the %s is not whole" % band)
        colours.close_with("ok")
        tex.close_with("ok")

    def test_mnemonic_letters_are_underlined(self):
        tex = self.texture_dialog()
        labels = {"function label": "&Function", "wideness label": "&Wideness"}
        for name, text in labels.items():
            image = self.bench.screen.grab(tex.control(name))
            rows = px.dark_rows(image)
            self.assertTrue(rows, "%s shows nothing" % text)
            # The lowest ink is the line under the letter: one short run, not the word's foot.
            lowest = image.crop((0, rows[-1], image.size[0], rows[-1] + 1))
            under = px.runs(inked_columns(lowest))
            self.assertEqual(len(under), 1, "%s: no line under its letter" % text)
            self.assertLessEqual(under[0][1] - under[0][0], 9,
                                 "%s: the line is longer than a letter" % text)
        tex.close_with("ok")

    def test_the_caret_stands_before_the_first_digit(self):
        tex = self.texture_dialog()
        field = tex.control("ambient")
        inner = Rect(field.x + 1, field.y + 4, field.w - 2, field.h - 8)
        unfocused = self.bench.screen.wait_for(
            inner, lambda im: inked_columns(im) and not caret_columns(im),
            "the field's number without a caret")
        first_digit = inked_columns(unfocused)[0]
        self.input.click(*field.centre)
        self.input.key("Home")
        caret = min(caret_columns(self.caret_shown(inner)))
        self.assertLess(caret, first_digit, "the caret stands over the first digit")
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
