"""Saving onto an existing scene file on a disk that fills up: the workbench says the save
failed, and the file it was to replace keeps every byte, with no temporary file beside it.

The disk is a small tmpfs, which only the superuser may mount: without that the test skips,
saying so."""

import os
import shutil
import subprocess
import tempfile

from driver.case import DisplayTest
from driver.scene_files import read_scene
from driver.scene_writer import big_scene

SAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "samples")

# The disk, and what is left free on it for the save: far less than the new file needs.
DISK_BYTES = 1024 * 1024
FREE_BYTES = 16 * 1024


class FullDisk(DisplayTest):
    def setUp(self):
        if os.geteuid() != 0:
            self.skipTest("mounting a small tmpfs needs the superuser")
        self.disk = tempfile.mkdtemp(prefix="lumo-full-disk-")
        self.addCleanup(os.rmdir, self.disk)
        subprocess.run(["mount", "-t", "tmpfs", "-o", "size=%d" % DISK_BYTES, "tmpfs",
                        self.disk], check=True)
        self.addCleanup(subprocess.run, ["umount", self.disk], check=True)
        super().setUp()

    def fill_disk(self, leave):
        """Fills the disk but for `leave` bytes."""
        filler = os.path.join(self.disk, "filler")
        fd = os.open(filler, os.O_WRONLY | os.O_CREAT, 0o644)
        try:
            while os.write(fd, b"\0" * 4096) > 0:
                pass
        except OSError:
            pass
        os.close(fd)
        os.truncate(filler, os.path.getsize(filler) - leave)

    def save_over(self, path):
        """Saves the scene onto the existing file from the Project menu, answering the question
        whether to replace it with Return; returns the question's window."""
        b = self.bench
        b.menu(b.project, "p", "s")
        dialog = b.answer_file_dialog("Save Scene", path)
        name = os.path.basename(path)
        ask = b.wait(lambda: next((w for w in self.windows.find("Save Scene")
                                   if w.id != dialog.id and self.windows.active() == w.id),
                                  None), "the question whether to replace " + name)
        self.input.key("Return")
        return ask

    def test_a_save_that_fills_the_disk_leaves_the_old_file(self):
        b = self.bench
        keep = os.path.join(self.disk, "keep.sc")
        shutil.copyfile(os.path.join(SAMPLES, "demo.sc"), keep)
        with open(keep, "rb") as f:
            old = f.read()
        self.fill_disk(FREE_BYTES)
        scene = self.path("big.sc")
        big_scene(scene, 2000)  # 800 KB: it fits only the empty disk

        b.menu(b.project, "p", "o")
        b.wait_gone(b.answer_file_dialog("Load Scene", scene))
        b.wait_active(b.project)

        # "keep.sc already exists. Do you want to replace it?": Yes, its default button.
        b.wait_gone(self.save_over(keep))
        error = b.window("ERROR")
        b.wait_active(error)
        self.input.key("Return")
        b.wait_gone(error)

        with open(keep, "rb") as f:
            self.assertEqual(f.read(), old, "the old keep.sc keeps every byte")
        self.assertEqual(sorted(os.listdir(self.disk)), ["filler", "keep.sc"],
                         "no temporary file is left")
        self.assertEqual(len(read_scene(keep).objects), len(read_scene(
            os.path.join(SAMPLES, "demo.sc")).objects))
        # With room again the same save replaces the file.
        os.remove(os.path.join(self.disk, "filler"))
        self.save_over(keep)
        b.wait(lambda: os.path.getsize(keep) == os.path.getsize(scene), "the saved scene")
        self.assertEqual(sorted(os.listdir(self.disk)), ["keep.sc"])
