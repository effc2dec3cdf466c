"""The object hierarchy window of a scene of 100,000 objects (200,001 lines): its scroll bar's
thumb, dragged by the mouse to the end of the bar, shows the last lines of the list."""

from driver import screen as px
from driver.case import DisplayTest
from driver.scene_writer import big_scene
from driver.windows import Rect

SCROLL_BAR_WIDTH = 16


class Hierarchy(DisplayTest):
    def text_lines(self, list_area):
        """The lines of text the list shows, top to bottom, as (first row, last row, ink width)
        in screen pixels."""
        image = self.bench.screen.grab(list_area)
        lines = []
        for top, bottom in px.text_runs_down(image):
            band = image.crop((0, top, image.size[0], bottom + 1))
            across = px.text_columns(band)
            lines.append((top, bottom, across[-1] - across[0] + 1))
        return lines

    def test_the_thumb_dragged_to_the_end_shows_the_last_line(self):
        b = self.bench
        scene = self.path("big.sc")
        big_scene(scene, 100000, last="{type: tube, position: [0, 0, 0]}")
        self.bench.open_scene(scene)
        b.menu(b.project, "p", "h")
        hierarchy = b.window("Objecthierarchy[1.1]")
        r = b.rect(hierarchy)
        area = Rect(r.x, r.y, r.w - SCROLL_BAR_WIDTH, r.h)
        first = b.wait(lambda: (lambda lines: len(lines) >= 4 and lines)(self.text_lines(area)),
                       "the first lines of the list")
        sphere_width = first[0][2]  # "Sphere", wider than "Tube"

        bar_x = r.right - SCROLL_BAR_WIDTH // 2
        self.input.drag(bar_x, r.y + SCROLL_BAR_WIDTH + 3, bar_x, r.bottom + 60, steps=12)

        def the_end():
            lines = self.text_lines(area)
            return lines if len(lines) >= 2 and lines[-2][2] < sphere_width else None

        lines = b.wait(the_end, "the tube, the last object, in the second last line")
        # Every line above it is a sphere or its "Monochrome" line, and nothing follows the
        # tube's own "Monochrome" line.
        self.assertTrue(all(width >= sphere_width for _, _, width in lines[:-2]), lines)
        self.assertGreaterEqual(lines[-1][2], sphere_width)
        self.assertLess(area.h - lines[-1][1], 20 + 5 + 20, lines)
