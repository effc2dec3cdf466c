"""Undo and redo with Ctrl+Z and Ctrl+Y in an editor, and the question Exit asks before a
changed scene goes, each checked in the scene files the workbench saves and in whether the
program is still running."""

import os

from driver.case import DisplayTest
from driver.scene_files import PLANE, SPHERE, read_scene
from driver.waiting import wait_for_file

QUESTION_TITLE = "Lumo[1]"  # the question carries the project window's title


class UndoKeys(DisplayTest):
    def kinds(self, name):
        scene = self.bench.save_scene(self.path(name))
        return [o.kind for o in scene.objects]

    def test_ctrl_z_takes_back_and_ctrl_y_repeats_the_editors_steps(self):
        b = self.bench
        editor = b.new_project_with_editor()
        b.insert(editor, "sphere")
        b.insert(editor, "plane")
        self.assertEqual(self.kinds("both.sc"), [PLANE, SPHERE])

        b.focus(editor)
        self.input.key("ctrl+z")
        self.assertEqual(self.kinds("undone.sc"), [SPHERE])
        b.focus(editor)
        self.input.key("ctrl+z")
        self.assertEqual(self.kinds("empty.sc"), [])
        b.focus(editor)
        self.input.key("ctrl+z")  # nothing left to take back: nothing happens
        self.input.key("ctrl+y")
        self.assertEqual(self.kinds("redone.sc"), [SPHERE])
        b.focus(editor)
        self.input.key("ctrl+y")
        self.assertEqual(self.kinds("again.sc"), [PLANE, SPHERE])

    def test_the_keys_work_in_every_editor_of_the_project(self):
        b = self.bench
        first = b.new_project_with_editor()
        second = b.open_editor()
        # The second editor opens over the first: moved aside by its title bar, as a user does.
        frame = self.windows.frame_geometry(second)
        title_y = (frame.y + b.rect(second).y) // 2
        self.input.drag(frame.x + frame.w // 3, title_y, frame.x + frame.w // 3 + 320, title_y)
        b.wait(lambda: self.windows.frame_geometry(second).x > frame.x + 200,
               "the second editor to move aside")
        b.insert(first, "sphere")
        b.focus(second)
        self.input.key("ctrl+z")
        self.assertEqual(self.kinds("undone.sc"), [])
        b.focus(first)
        self.input.key("ctrl+y")
        self.assertEqual(self.kinds("redone.sc"), [SPHERE])


class ExitQuestion(DisplayTest):
    def exit_asks(self):
        """Project, Exit: the question shows; returns its window."""
        b = self.bench
        b.focus(b.project)
        b.input.key("alt+p")
        b.wait_popups(1)
        b.input.key("e")
        question = b.wait(lambda: next((w for w in self.windows.find(QUESTION_TITLE)
                                        if w.id != b.project.id), None), "the question")
        b.wait_active(question)
        return question

    def changed_scene(self):
        editor = self.bench.new_project_with_editor()
        self.bench.insert(editor, "sphere")

    def test_cancel_keeps_the_program_and_no_ends_it_unsaved(self):
        self.changed_scene()
        question = self.exit_asks()
        self.input.key("Escape")
        self.bench.wait_gone(question)
        self.assertTrue(self.bench.running())
        self.assertEqual([o.kind for o in self.bench.save_scene(self.path("kept.sc")).objects],
                         [SPHERE])

        self.bench.insert(self.bench.window("Editor[1.1]"), "plane")
        self.exit_asks()
        self.input.key("alt+n")
        self.assertEqual(self.bench.wait_exit(), 0)
        self.assertEqual(sorted(os.listdir(self.dir)), ["kept.sc"])

    def test_yes_saves_through_the_save_dialog_and_then_ends(self):
        self.changed_scene()
        self.exit_asks()
        self.input.key("Return")  # Yes, the first button
        path = self.path("exit.sc")
        self.bench.answer_file_dialog("Save Scene", path)
        self.assertEqual(self.bench.wait_exit(), 0)
        wait_for_file(path, read_scene)
        self.assertEqual([o.kind for o in read_scene(path).objects], [SPHERE])

    def test_an_unchanged_scene_ends_without_a_question(self):
        self.bench.new_project_with_editor()
        b = self.bench
        b.focus(b.project)
        b.input.key("alt+p")
        b.wait_popups(1)
        b.input.key("e")
        self.assertEqual(b.wait_exit(), 0)
