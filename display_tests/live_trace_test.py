"""The tracer window's live picture, as a user watches it: chosen from the tracer's menu after
its own items, it shows the scene traced on every core, and after a drag in the editor and
after Undo it traces again; each time the picture it ends on, saved with "Save as TGA", is
lumo's of the scene as it is then (-a1.3), byte for byte. The suite also keeps a picture of
the workbench (editor, live tracer, hierarchy) for the README, in its output folder.
"""

import os

from driver.case import OUTPUT_DIR, DisplayTest, lumo_picture
from driver.scene_files import read_tga
from driver.windows import Rect

SCREENSHOT = os.path.join(OUTPUT_DIR, "workbench.png")
SAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "samples")


class LiveTrace(DisplayTest):
    def move_aside(self, win, x, y):
        """Drags a window by its title bar until its frame's top left is at (x, y)."""
        frame = self.windows.frame_geometry(win)
        grip = (frame.x + frame.w // 2, frame.y + 6)
        self.input.drag(*grip, grip[0] + x - frame.x, grip[1] + y - frame.y)
        self.bench.wait(lambda: self.windows.frame_geometry(win)[:2] == (x, y),
                        "the window to move aside")

    def lumos(self, name, size):
        """lumo's picture of the project's scene as it is now, which is saved first."""
        scene = self.path(name + ".sc")
        self.bench.save_scene(scene)
        return lumo_picture(scene, self.path(name + "_lumo.tga"), *size)

    def save_finished(self, tracer, name):
        """Once the title says the live picture is finished: the picture saved, as bytes. (The
        live picture starts again within a tick of the timer after a change; the test has saved
        the scene and run lumo since.)"""
        b = self.bench
        b.wait(lambda: b.title(tracer) == "Live 1/1", "the live picture to finish", timeout=60)
        with open(b.save_picture(tracer, self.path(name + ".tga")), "rb") as f:
            return f.read()

    def test_the_live_picture_follows_a_drag_and_an_undo_to_lumos_bytes(self):
        b = self.bench
        editor = b.new_project_with_editor()
        b.sphere_of_radius(editor, "35")
        area = b.drawing_area(editor)

        b.menu(b.project, "t")
        tracer = b.window("Tracer[1.1]")
        self.move_aside(tracer, 330, 60)
        b.menu(tracer, "p", "l")  # Picture, Live
        shown = self.save_finished(tracer, "shown")
        width, height, _ = read_tga(self.path("shown.tga"))
        size = (width, height)
        first = self.lumos("first", size)
        self.assertEqual(shown, first, "the first live picture is lumo's")

        # A drag of the sphere: the live picture starts again and ends on the moved scene.
        start = b.view_point(area, 0, 0)
        self.input.drag(*start, start[0] + 35, start[1] - 20)
        moved = self.lumos("moved", size)
        self.assertNotEqual(moved, first)
        self.assertEqual(self.save_finished(tracer, "moved"), moved, "the moved scene's")

        # Undo: back to the first scene and its picture.
        self.input.click(area.right - 5, area.bottom - 5)
        b.wait_active(editor)
        self.input.key("ctrl+z")
        self.bench.wait(lambda: self.lumos("undone", size) == first, "the undone scene")
        self.assertEqual(self.save_finished(tracer, "undone"), first, "the undone scene's")

    def test_the_workbench_with_a_live_tracer_and_a_hierarchy(self):
        """The picture of the README: a sample scene in an editor, a live tracer that has
        finished (on lumo's picture) and the hierarchy."""
        b = self.bench
        scene = os.path.join(SAMPLES, "demo.sc")
        b.menu(b.project, "p", "o")
        b.wait_gone(b.answer_file_dialog("Load Scene", scene))
        editor = b.open_editor()
        b.menu(b.project, "t")
        tracer = b.window("Tracer[1.1]")
        self.move_aside(tracer, 330, 60)
        b.menu(tracer, "p", "l")
        b.menu(b.project, "p", "h")
        hierarchy = b.window("Objecthierarchy[1.1]")
        self.move_aside(hierarchy, 330, 260)
        shown = self.save_finished(tracer, "demo")
        width, height, _ = read_tga(self.path("demo.tga"))
        self.assertEqual(shown, lumo_picture(scene, self.path("demo_lumo.tga"), width, height))
        b.focus(editor)
        b.screen.save(SCREENSHOT, Rect(0, 0, 740, 480))
