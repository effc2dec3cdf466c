"""The file dialogs with typed names: absolute and relative paths, a scene opened again, a
name in a folder that does not exist, a file that is not there, and saving over a file."""

import os

from driver.case import DisplayTest
from driver.scene_files import SPHERE, read_scene
from driver.waiting import wait_for_file


class FileDialogs(DisplayTest):
    def scene_with_a_sphere(self):
        editor = self.bench.new_project_with_editor()
        self.bench.insert(editor, "sphere")
        return editor

    def files_under(self, folder):
        return sorted(os.path.relpath(os.path.join(d, f), folder)
                      for d, _, files in os.walk(folder) for f in files)

    def test_typed_absolute_and_relative_names_and_open_again(self):
        b = self.bench
        self.scene_with_a_sphere()
        os.mkdir(self.path("sub folder"))
        absolute = self.path("sub folder/first.sc")
        self.assertEqual(len(b.save_scene(absolute).objects), 1)
        # A name without a folder goes to the folder the dialog shows: the program's own.
        b.menu(b.project, "p", "s")
        b.wait_gone(b.answer_file_dialog("Save Scene", "second.sc"))
        wait_for_file(self.path("second.sc"), read_scene)
        # Project, New, then Open with the typed path: the sphere is back.
        b.menu(b.project, "p", "n")
        self.assertEqual(b.save_scene(self.path("empty.sc")).objects, [])
        b.menu(b.project, "p", "o")
        b.wait_gone(b.answer_file_dialog("Load Scene", absolute))
        scene = b.save_scene(self.path("third.sc"))
        self.assertEqual([o.kind for o in scene.objects], [SPHERE])
        self.assertEqual(scene.aspect, 1.3)

    def test_a_name_in_a_folder_that_does_not_exist(self):
        b = self.bench
        self.scene_with_a_sphere()
        missing = self.path("no such folder/scene.sc")
        before = self.files_under(self.dir)
        b.menu(b.project, "p", "s")
        b.answer_file_dialog("Save Scene", missing)
        error = b.window("ERROR")
        self.input.key("Return")
        b.wait_gone(error)
        # Nothing was written anywhere, and the project is still there to be saved.
        self.assertEqual(self.files_under(self.dir), before)
        self.assertEqual(len(b.save_scene(self.path("scene.sc")).objects), 1)

    def test_a_file_that_is_not_there_is_refused_and_asked_for_again(self):
        b = self.bench
        self.scene_with_a_sphere()
        b.menu(b.project, "p", "o")
        # The changed scene is not saved first ("&No").
        prompt = b.new_window(b.title(b.project), b.project)
        self.input.key("n")
        b.wait_gone(prompt)
        dialog = b.answer_file_dialog("Load Scene", self.path("nothing.sc"))
        refusal = b.new_window("Load Scene", dialog)
        self.input.key("Return")
        b.wait_gone(refusal)
        again = b.window("Load Scene")
        self.input.key("Escape")
        b.wait_gone(again)
        # Cancelled: the scene is the one the project had.
        self.assertEqual(len(b.save_scene(self.path("scene.sc")).objects), 1)

    def test_saving_over_a_file_asks_first(self):
        b = self.bench
        self.scene_with_a_sphere()
        target = self.path("scene.sc")
        with open(target, "wb") as f:
            f.write(b"old")
        # No (Escape): the dialog asks for a name again; cancelled, the old file stays.
        b.menu(b.project, "p", "s")
        dialog = b.answer_file_dialog("Save Scene", target)
        question = b.new_window("Save Scene", dialog)
        self.input.key("Escape")
        b.wait_gone(question)
        b.wait_gone(dialog)
        again = b.window("Save Scene")
        self.input.key("Escape")
        b.wait_gone(again)
        with open(target, "rb") as f:
            self.assertEqual(f.read(), b"old")
        # Yes (Enter, the first button): the scene replaces it.
        b.menu(b.project, "p", "s")
        dialog = b.answer_file_dialog("Save Scene", target)
        question = b.new_window("Save Scene", dialog)
        self.input.key("Return")
        b.wait_gone(question)
        wait_for_file(target, read_scene)
        self.assertEqual(len(read_scene(target).objects), 1)
