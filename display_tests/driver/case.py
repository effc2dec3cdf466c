"""The base of display tests: one X display (Xvfb and openbox) per test class, a fresh
lumowin in a folder of its own per test, and on a failure a screenshot and the program's
output kept in the test's output folder."""

import os
import shutil
import subprocess
import tempfile
import unittest

from driver.build_paths import BINARY_DIR
from driver.workbench import Workbench
from driver.x_session import DisplayUnavailable, ExistingDisplay, XSession

LUMOWIN = os.path.join(BINARY_DIR, "win", "lumowin")
LUMO = os.path.join(BINARY_DIR, "dos", "lumo")
OUTPUT_DIR = os.environ.get("LUMO_DISPLAY_OUT") or os.path.join(BINARY_DIR, "display_tests")

def lumo_picture(scene, picture, width, height, aspect="1.3"):
    """The bytes of lumo's picture of a scene file at that size and aspect ratio."""
    subprocess.run([LUMO, scene, "-x%d" % width, "-y%d" % height, "-a" + aspect,
                    "-o" + picture], check=True, stdout=subprocess.DEVNULL, timeout=300)
    with open(picture, "rb") as f:
        return f.read()


# Set when a test class found no display; the runner then reports the whole run as skipped.
unavailable = []


class DisplayTest(unittest.TestCase):
    bench: Workbench

    @classmethod
    def setUpClass(cls):
        cls.out_dir = os.path.join(OUTPUT_DIR, cls.__name__)
        os.makedirs(cls.out_dir, exist_ok=True)
        try:
            # LUMO_DISPLAY_VISIBLE names a display to watch the tests on instead.
            visible = os.environ.get("LUMO_DISPLAY_VISIBLE")
            cls.session = ExistingDisplay(visible) if visible else XSession(cls.out_dir)
        except DisplayUnavailable as e:
            unavailable.append(str(e))
            raise unittest.SkipTest("no display to test on: %s" % e)

    @classmethod
    def tearDownClass(cls):
        cls.session.close()

    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="lumo-display-")
        self.addCleanup(shutil.rmtree, self.dir, True)
        name = self.id().rsplit(".", 1)[-1]
        self.log = os.path.join(self.out_dir, name + ".log")
        self.bench = Workbench(self.session, self.dir, self.log, LUMOWIN)
        self.addCleanup(self.bench.close)
        self.addCleanup(self._keep_screen_if_failed, name, self._problems())

    def _problems(self):
        result = getattr(getattr(self, "_outcome", None), "result", None)
        return len(result.failures) + len(result.errors) if result is not None else 0

    def _keep_screen_if_failed(self, name, problems_before):
        if self._problems() > problems_before:
            shot = os.path.join(self.out_dir, name + ".png")
            self.bench.screen.save(shot)
            print("\n%s: the screen is in %s, lumowin's output in %s" % (name, shot, self.log))
            print("windows: %s; pop-ups: %s" % (
                [self.windows.title(w) for w in self.windows.clients()], self.windows.popups()))

    # Shorthands of the driver.
    @property
    def input(self):
        return self.bench.input

    @property
    def windows(self):
        return self.bench.windows

    def path(self, name):
        return os.path.join(self.dir, name)
