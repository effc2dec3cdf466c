"""Editor and tracer windows resized by their frames, as a user drags a corner, and two
editors on one project."""

import filecmp
import subprocess

from driver.case import LUMO, DisplayTest
from driver.scene_files import SPHERE, read_tga

MARKED = (255, 255, 255)  # the marker pen of a marked object
UNMARKED = (180, 180, 180)  # the marker pen of an unmarked one


class Windows(DisplayTest):
    def resize_by_corner(self, win, dx, dy):
        """Drags the window manager's bottom right corner of the window's frame by (dx, dy)."""
        frame = self.windows.frame_geometry(win)
        before = self.bench.rect(win)
        self.input.drag(frame.right - 2, frame.bottom - 2, frame.right - 2 + dx,
                        frame.bottom - 2 + dy)
        self.bench.wait(lambda: self.bench.rect(win)[2:] == (before.w + dx, before.h + dy),
                        "the window to take its new size")

    def colour_near(self, area, point, colour, reach=3):
        image = self.bench.screen.grab(area)
        x0, y0 = point[0] - area.x, point[1] - area.y
        return any(image.getpixel((x, y)) == colour
                   for x in range(max(x0 - reach, 0), min(x0 + reach + 1, area.w))
                   for y in range(max(y0 - reach, 0), min(y0 + reach + 1, area.h)))

    def test_a_resized_editor_draws_and_drags_in_its_new_size(self):
        b = self.bench
        editor = b.new_project_with_editor()
        b.insert(editor, "sphere")
        before = b.drawing_area(editor)
        self.resize_by_corner(editor, 120, 90)
        area = b.wait(lambda: (lambda a: a.w == before.w + 120 and a.h == before.h + 90 and a)(
            b.drawing_area(editor)), "the drawing area to fill the window")
        # The strip still lies one pixel below the drawing area, whole: its field shows.
        strip = b.strip(editor)
        field = strip.control("pos z")
        self.assertLessEqual(field.bottom, b.rect(editor).bottom)
        # The sphere's marker is at the new centre; dragged by 30 pixels it moves by
        # 200 * 30 / W in the new width.
        centre = b.view_point(area, 0, 0)
        b.wait(lambda: self.colour_near(area, centre, UNMARKED), "the sphere's marker")
        self.input.drag(centre[0], centre[1], centre[0] + 30, centre[1])
        scene = b.save_scene(self.path("scene.sc"))
        (sphere,) = scene.objects
        self.assertAlmostEqual(sphere.pos[0], 200.0 * 30 / area.w, places=9)

    def trace_and_save(self, tracer, name):
        return self.bench.trace_and_save(tracer, self.path(name))

    def test_a_resized_tracer_traces_its_new_size(self):
        b = self.bench
        editor = b.new_project_with_editor()
        b.sphere_of_radius(editor, "40")
        b.menu(b.project, "t")
        tracer = b.window("Tracer[1.1]")
        small = read_tga(self.trace_and_save(tracer, "small.tga"))[:2]
        self.resize_by_corner(tracer, 90, 70)
        picture = self.trace_and_save(tracer, "large.tga")
        width, height, _ = read_tga(picture)
        self.assertEqual((width, height), (small[0] + 90, small[1] + 70))
        b.save_scene(self.path("scene.sc"))
        reference = self.path("lumo.tga")
        subprocess.run([LUMO, self.path("scene.sc"), "-x%d" % width, "-y%d" % height, "-a1.3",
                        "-o" + reference], check=True, stdout=subprocess.DEVNULL, timeout=120)
        self.assertTrue(filecmp.cmp(picture, reference, shallow=False))

    def test_two_editors_show_one_scene_each_with_its_own_view(self):
        b = self.bench
        first = b.new_project_with_editor()
        second = b.open_editor()
        self.assertEqual((b.title(first), b.title(second)), ("Editor[1.1]", "Editor[1.2]"))
        # The second opens where the first is: moved aside by its title bar.
        frame = self.windows.frame_geometry(second)
        start = (frame.x + frame.w // 3, frame.y + 6)
        self.input.drag(*start, start[0] + frame.w + 20, start[1])
        b.wait(lambda: self.windows.frame_geometry(second).x >= frame.right,
               "the second editor to move aside")

        b.insert(first, "sphere")
        areas = [b.drawing_area(e) for e in (first, second)]
        centres = [b.view_point(a, 0, 0) for a in areas]
        for area, centre in zip(areas, centres):
            b.wait(lambda: self.colour_near(area, centre, UNMARKED), "the new sphere in both")
        # A view chosen in the first ("Z&Y") leaves the second's picture as it is.
        shown = b.screen.grab(areas[1]).tobytes()
        before = b.screen.grab(areas[0]).tobytes()
        b.menu_by_mouse(first, 1, 0, 1)  # Options, Perspective, Z&Y
        b.wait(lambda: b.screen.grab(areas[0]).tobytes() != before, "the first's new view")
        self.assertEqual(b.screen.grab(areas[1]).tobytes(), shown)
        b.menu_by_mouse(first, 1, 0, 0)  # and back to "&XY"
        b.wait(lambda: b.screen.grab(areas[0]).tobytes() == before, "the first's old view")
        # Picked and dragged in the second, the sphere is marked and moved in the first too.
        self.input.drag(centres[1][0], centres[1][1], centres[1][0] + 40, centres[1][1])
        moved = b.view_point(areas[0], 200.0 * 40 / areas[1].w, 0)
        b.wait(lambda: self.colour_near(areas[0], moved, MARKED), "the first editor to follow")
        scene = b.save_scene(self.path("scene.sc"))
        (sphere,) = [o for o in scene.objects if o.kind == SPHERE]
        self.assertAlmostEqual(sphere.pos[0], 200.0 * 40 / areas[1].w, places=9)
