"""The project window's "&Render": a sample scene opened, the dialog filled in by real input,
the picture rendered in the background with its progress window, and the file compared with
lumo's picture of the same scene file and options; a render stopped with "&Stop" is a picture
that lumo -c continues to lumo's own bytes."""

import os
import subprocess

from driver.build_paths import SOURCE_DIR
from driver.case import LUMO, DisplayTest
from driver.templates import PROGRESS, RENDER
from driver.waiting import WaitTimeout
from driver.workbench import Dialog

SAMPLES = os.path.join(SOURCE_DIR, "samples")


def lumo(*args):
    return subprocess.run([LUMO, *args], check=True, capture_output=True, text=True,
                          timeout=300).stdout


def read(path):
    with open(path, "rb") as f:
        return f.read()


class RenderToFile(DisplayTest):
    def start_render(self, scene, width, height, samples, picture):
        """Opens the scene, chooses "&Render", fills in the dialog and clicks OK."""
        b = self.bench
        b.open_scene(scene)
        b.menu(b.project, "r")
        dialog = b.dialog("Render to file", RENDER)
        for name, value in [("width", width), ("height", height), ("samples", samples),
                            ("file", picture)]:
            dialog.type_into(name, value)
        dialog.close_with("ok")

    def test_the_rendered_png_is_lumos_picture(self):
        scene = os.path.join(SAMPLES, "quadric.sc")
        picture = self.path("quadric.png")
        lumo(scene, "-x96", "-y64", "-s2", "-o" + self.path("lumo.png"))
        expected = read(self.path("lumo.png"))
        self.start_render(scene, "96", "64", "2", picture)
        # So small a picture may be done before its progress window is seen: the file tells.
        try:
            self.bench.wait(lambda: os.path.isfile(picture) and read(picture) == expected,
                            "lumo's picture in " + picture)
        except WaitTimeout:
            pass
        self.assertEqual(read(picture), expected)

    def test_a_stopped_render_is_continued_by_lumo(self):
        b = self.bench
        scene = os.path.join(SAMPLES, "demo.sc")
        picture = self.path("stopped.tga")
        options = ["-x1200", "-y900", "-s3"]
        self.start_render(scene, "1200", "900", "3", picture)
        progress = b.window("Rendering")
        Dialog(b, progress, PROGRESS).click("stop")
        b.wait_gone(progress)
        said = lumo(scene, *options, "-o" + picture, "-c")
        self.assertIn("Continuing", said)
        lumo(scene, *options, "-o" + self.path("lumo.tga"))
        self.assertEqual(read(picture), read(self.path("lumo.tga")))
