"""The editor's "&Camera" opens the camera dialog on the project's scene: what is typed there
moves the camera symbol in the editor, is one step that Undo takes back, and a tracer then
traces lumo's picture of the same camera."""

from driver.case import DisplayTest, lumo_picture
from driver.scene_files import read_tga
from driver.templates import CAMERA


class CameraDialog(DisplayTest):
    def open_camera(self, editor):
        self.bench.menu_by_mouse(editor, 1, 1)  # Options, Camera
        return self.bench.dialog("Camera", CAMERA)

    def test_the_camera_typed_in_the_dialog_is_what_the_tracer_traces(self):
        b = self.bench
        editor = b.new_project_with_editor()
        b.sphere_of_radius(editor, "30")

        area = b.drawing_area(editor)
        before = b.screen.grab(area).tobytes()
        camera = self.open_camera(editor)
        for name, value in [("pos x", "25"), ("pos y", "15"), ("pos z", "-160"),
                            ("rot x", "5"), ("rot y", "-8")]:
            camera.type_into(name, value)
        camera.close_with("ok")
        # The camera symbol moved in the editor.
        b.wait(lambda: b.screen.grab(area).tobytes() != before, "the camera symbol to move")
        scene = b.save_scene(self.path("camera.sc"))
        self.assertEqual((scene.cam_pos, scene.cam_rot), ((25, 15, -160), (5, -8, 0)))

        b.menu(b.project, "t")
        tracer = b.window("Tracer[1.1]")
        picture = b.trace_and_save(tracer, self.path("tracer.tga"))
        width, height, _ = read_tga(picture)
        with open(picture, "rb") as f:
            traced = f.read()
        self.assertEqual(traced, lumo_picture(self.path("camera.sc"), self.path("lumo.tga"),
                                              width, height))

        # Undo takes the whole dialog back: the camera is where it was.
        # (The tracer covers the editor's title bar: a click on empty space, which picks
        # nothing, gives the editor the focus.)
        self.input.click(area.right - 5, area.bottom - 5)
        b.wait_active(editor)
        moved = b.screen.grab(area).tobytes()
        self.input.key("ctrl+z")
        b.wait(lambda: b.screen.grab(area).tobytes() != moved, "the camera symbol to go back")
        scene = b.save_scene(self.path("undone.sc"))
        self.assertEqual((scene.cam_pos, scene.cam_rot), ((0, 0, -100), (0, 0, 0)))
