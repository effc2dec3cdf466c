"""The editor's view moved by the mouse: the wheel zooms about the pointer, the middle button
drags the view, and with Shift turns it. The tool strip's fields show the new values: each is
checked by typing the expected text over it, which leaves the field's picture as it was only
when the field showed that text already.""" 

import time

from driver.case import DisplayTest

DEPTH = 200.0  # the new editor's view distance
ZOOM = 0.8  # one notch of the wheel away from the user
TURN = 0.5  # degrees a pixel


class ViewByMouse(DisplayTest):
    def setUp(self):
        super().setUp()
        b = self.bench
        self.editor = b.new_project_with_editor()
        self.area = b.drawing_area(self.editor)
        self.strip = b.strip(self.editor)
        b.wait(lambda: b.screen.grab(self.strip.control("pos z")).getpixel((5, 5)) ==
               (255, 255, 255), "the strip's fields")

    def field(self, name):
        return self.bench.screen.grab(self.strip.control(name)).tobytes()

    def shows(self, name, value, shown):
        """Whether the field, which showed the picture `shown`, shows value: typed over it, the
        value leaves it as it was. The focus then leaves the editor for the project window, so
        the field shows what was typed without a caret."""
        b = self.bench
        self.strip.type_into(name, "%.4f" % value)
        b.focus(b.project)
        try:
            b.wait(lambda: self.field(name) == shown, "%s to show %.4f" % (name, value), 3)
            return True
        except AssertionError:
            return False

    def assert_shows(self, values):
        """Each named field shows its value with four decimals; a value given as a list may be
        any one of them (where the test sees the drawing area's height only to a few pixels)."""
        shown = {name: self.field(name) for name in values}
        for name, value in values.items():
            candidates = value if isinstance(value, list) else [value]
            self.assertTrue(any(self.shows(name, v, shown[name]) for v in candidates),
                            "%s shows %s" % (name, ["%.4f" % v for v in candidates]))

    def wait_changed(self, name, before):
        """Waits for the field to change and then to stay as it is for a while: a drag's
        steps arrive one after the other."""
        b = self.bench
        b.wait(lambda: self.field(name) != before, "the strip's %s to change" % name)
        last = [self.field(name), time.monotonic()]

        def settled():
            now = self.field(name)
            if now != last[0]:
                last[:] = [now, time.monotonic()]
            return time.monotonic() - last[1] > 0.3

        b.wait(settled, "the strip's %s to settle" % name)

    def test_the_wheel_zooms_about_the_pointer(self):
        a = self.area
        x, y = a.w * 3 // 4, a.h // 4  # client coordinates of the pointer
        before = self.field("pos z")
        self.input.click(a.x + x, a.y + y, button=4)  # one notch away from the user
        self.wait_changed("pos z", before)
        after = DEPTH * ZOOM
        # The point of the plane under the pointer stays there.
        heights = range(a.h - 3, a.h + 4)
        self.assert_shows({"pos z": -after,
                           "pos x": (x - a.w // 2) * (DEPTH - after) / a.w,
                           "pos y": [(y - h // 2) * (DEPTH - after) / h for h in heights]})

    def test_the_middle_button_drags_the_view_and_with_shift_turns_it(self):
        a = self.area
        start = (a.x + a.w // 2, a.y + a.h // 2)
        before = self.field("pos x")
        self.input.drag(*start, start[0] + 40, start[1] + 30, button=2)
        self.wait_changed("pos x", before)
        heights = range(a.h - 3, a.h + 4)
        self.assert_shows({"pos x": -40 * DEPTH / a.w, "pos z": -DEPTH,
                           "pos y": [-30 * DEPTH / h for h in heights]})

        before = self.field("rot y")
        self.input.hold("shift")
        try:
            self.input.drag(*start, start[0] + 30, start[1] - 10, button=2)
        finally:
            self.input.let_go("shift")
        self.wait_changed("rot y", before)
        self.assert_shows({"rot y": 30 * TURN, "rot x": -10 * TURN, "rot z": 0.0})
