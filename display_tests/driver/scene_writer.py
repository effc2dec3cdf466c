"""Scene files made for tests: many spheres in a grid, written in the text form and converted
to lumo's binary form with lumo-scene."""

import os
import subprocess

from driver.case import BINARY_DIR

LUMO_SCENE = os.path.join(BINARY_DIR, "scene_tool", "lumo-scene")


def big_scene(path, spheres, last=None):
    """A scene of that many spheres in lumo's binary form (118 + 232 + 50 bytes each), in rows
    of 40; `last`, a line of the text form's object list, ends the list when given."""
    text = path + ".yaml"
    with open(text, "w") as f:
        f.write("objects:\n")
        for i in range(spheres):
            f.write("  - {type: sphere, position: [%d, %d, 0]}\n" % (i % 40, i // 40))
        if last:
            f.write("  - %s\n" % last)
    subprocess.run([LUMO_SCENE, "binary", text, path], check=True)
