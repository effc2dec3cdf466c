"""Every kind of control of every dialog at least once, by the mouse: number fields, push
buttons, radio buttons, the function list, the colour table's stop and alpha bands, the
system colour chooser, the tool strip's fields and held buttons. Results are read from the
files the workbench saves, or from the screen. (No dialog of the workbench has a check box;
its check items are the Options menu's, in keyboard_test.)"""

import struct

from driver.case import DisplayTest
from driver.scene_files import LIGHT, PLANE, QUADRIC, SPHERE, read_colours, read_textures
from driver.templates import (COLORTABLE, DISTORTION, LIGHT as LIGHT_DIALOG, PLANE as
                              PLANE_DIALOG, QUADRIC as QUADRIC_DIALOG, SPHERE as SPHERE_DIALOG,
                              TEXTURE)
from driver.waiting import wait_for_file
from driver.windows import Rect


def single(value):
    """A typed number as the dialogs store it: read as a single-precision number."""
    return struct.unpack("f", struct.pack("f", value))[0]


class DialogControls(DisplayTest):
    def setUp(self):
        super().setUp()
        self.editor = self.bench.new_project_with_editor()

    def open_at_centre(self, title, controls):
        """A double click on the object at the centre opens its parameter dialog."""
        self.input.double_click(*self.bench.view_point(self.bench.drawing_area(self.editor),
                                                       0, 0))
        return self.bench.dialog(title, controls)

    def saved(self):
        return self.bench.save_scene(self.path("scene.sc"))

    def edit_new_object(self, kind, title, controls, typed, leave_by, close):
        """Inserts an object of the kind and opens its dialog: types each (field, text) of
        typed, leaves the last field by a click on leave_by and closes with the button close."""
        self.bench.insert(self.editor, kind)
        dialog = self.open_at_centre(title, controls)
        for field, text in typed:
            dialog.type_into(field, text)
        dialog.click(leave_by)
        dialog.close_with(close)

    def test_object_dialogs_fields_and_buttons(self):
        b = self.bench
        b.insert(self.editor, "light")
        light = self.open_at_centre("Light", LIGHT_DIALOG)
        light.type_into("rot z", "15")
        light.click("color")  # "&Color": the light's colour table
        colours = b.dialog("Colortable", COLORTABLE)
        colours.type_into("r", "100")
        colours.click("g")
        colours.close_with("ok")
        light.close_with("ok")

        self.edit_new_object("quadric", "Quadric", QUADRIC_DIALOG, [("a", "2"), ("k", "-4")],
                             "size x", "ok")
        self.edit_new_object("plane", "Plane", PLANE_DIALOG, [("rot x", "30"), ("normal y", "2")],
                             "pos y", "ok")
        # "Cancel" undoes nothing
        self.edit_new_object("sphere", "Sphere", SPHERE_DIALOG, [("pos x", "0.1")], "pos y",
                             "cancel")

        scene = self.saved()
        kinds = {o.kind: o for o in scene.objects}
        self.assertEqual(kinds[SPHERE].pos[0], single(0.1))
        self.assertEqual((kinds[PLANE].rot[0], kinds[PLANE].size[1]), (30.0, 2.0))
        self.assertEqual((kinds[QUADRIC].quadric[0], kinds[QUADRIC].quadric[9]), (2.0, -4.0))
        (light_object,) = scene.lights
        self.assertEqual(light_object.kind, LIGHT)
        self.assertEqual(light_object.rot[2], 15.0)
        self.assertEqual(light_object.layers[0].colours[0].r, 100.0)

    def checked_radio(self, dialog, names):
        """Which of the radio buttons shows its dot: the one whose mark holds the most ink."""
        def ink(name):
            r = dialog.control(name)
            mark = self.bench.screen.grab(Rect(r.x, r.y, 14, r.h))
            return sum(1 for p in mark.getdata() if max(p) < 90)
        return max(names, key=ink)

    def texture_of_a_sphere(self):
        self.bench.insert(self.editor, "sphere")
        self.bench.pick(self.editor)
        self.bench.menu(self.editor, "o", "t")
        return self.bench.dialog("Texture", TEXTURE)

    def test_texture_dialog_radios_buttons_and_distortion(self):
        b = self.bench
        tex = self.texture_of_a_sphere()
        b.wait(lambda: self.checked_radio(tex, ["color", "normale"]) == "color",
               '"Color" to be checked')
        tex.click("normale")
        b.wait(lambda: self.checked_radio(tex, ["color", "normale"]) == "normale",
               '"Normale" to be checked')
        tex.type_into("phong", "0.75")
        tex.click("distortion")
        dist = b.dialog("Distortion", DISTORTION)
        dist.click("turbulence")
        dist.type_into("depth", "5")
        dist.click("factor")
        dist.close_with("ok")
        # ">>" past the only layer asks, and Yes adds one at the head; "<<" from it says it is
        # the first; "New" answered No keeps both.
        tex.click("next")
        question = b.new_window("Texture", tex.win)
        self.input.key("Return")
        b.wait_gone(question)
        tex.click("previous")
        note = b.new_window("Texture", tex.win)
        self.input.key("Return")
        b.wait_gone(note)
        tex.click("new")
        question = b.new_window("Texture", tex.win)
        self.input.key("Escape")
        b.wait_gone(question)
        # "Save" writes the shown layer and those after it: both.
        tex.click("save")
        b.wait_gone(b.answer_file_dialog("Save Texture", self.path("layers.tx")))
        layers = read_textures(wait_for_file(self.path("layers.tx"), read_textures))
        self.assertEqual(len(layers), 2)
        tex.close_with("ok")
        # Reopened, "Color" is checked again: the radio buttons bind nothing.
        b.menu(self.editor, "o", "t")
        tex = b.dialog("Texture", TEXTURE)
        b.wait(lambda: self.checked_radio(tex, ["color", "normale"]) == "color",
               '"Color" to be checked again')
        tex.close_with("ok")
        (sphere,) = self.saved().objects
        old = sphere.layers[1]
        self.assertEqual((old.phong, old.distortion, old.turb_depth), (0.75, 0x2000, 5.0))
        self.assertEqual(len(sphere.layers), 2)

    def test_texture_load_replaces_the_layers(self):
        b = self.bench
        tex = self.texture_of_a_sphere()
        tex.type_into("ambient", "0.125")
        tex.click("diffuse")
        tex.click("save")
        b.wait_gone(b.answer_file_dialog("Save Texture", self.path("one.tx")))
        wait_for_file(self.path("one.tx"), read_textures)
        tex.type_into("ambient", "0.5")
        tex.click("diffuse")
        tex.click("load")
        b.wait_gone(b.answer_file_dialog("Load Texture", self.path("one.tx")))
        # The name field's completion list closes with the dialog: left open, it would take
        # the next click.
        self.assertEqual(self.windows.popups(), [])
        tex.close_with("ok")
        (sphere,) = self.saved().objects
        self.assertEqual([l.ambient for l in sphere.layers], [0.125])

    def test_colour_table_bands_fields_chooser_and_files(self):
        b = self.bench
        tex = self.texture_of_a_sphere()
        tex.click("colortable")
        colours = b.dialog("Colortable", COLORTABLE)
        band = colours.control("markers")
        usable = band.w - 5
        y = band.y + band.h - 4
        # Move: the white stop at 0.5 dragged to about 0.8.
        self.input.drag(colours.rect.x + round(0.5 * usable), y,
                        colours.rect.x + round(0.8 * usable), y)
        moved = round(0.8 * usable) / usable
        # Insert at 0.2, then Delete it again; insert at 0.3 and keep it.
        colours.click("insert")
        colours.click_band("markers", 0.2)
        colours.click("delete")
        colours.click_band("markers", 0.2)
        colours.click("insert")
        kept = colours.click_band("markers", 0.3)
        # Its transparency from the alpha band, about half.
        alpha = colours.control("alpha markers")
        colours.click_band("alpha markers", 0.5)
        half = 255 * (round(0.5 * (alpha.w - 5)) / (alpha.w - 5))
        # Its colour from the system colour chooser, typed into its HTML field.
        colours.click("mix")
        chooser = b.window("Select Color")
        b.wait_active(chooser)
        self.input.key("alt+h")
        self.input.key("ctrl+a")
        self.input.type("#336699")
        self.input.key("Return")
        b.wait_gone(chooser)
        colours.click("save")
        b.wait_gone(b.answer_file_dialog("Save Colortable", self.path("table.co")))
        saved = read_colours(wait_for_file(self.path("table.co"), read_colours))
        self.assertEqual([(c.pos, c.r, c.g, c.b, c.a) for c in saved],
                         [(kept, 51.0, 102.0, 153.0, half), (moved, 255.0, 255.0, 255.0, 0.0)])
        # Loaded back over a changed table, the file's stops return.
        colours.click("delete")
        colours.click_band("markers", 0.3)
        colours.click("load")
        b.wait_gone(b.answer_file_dialog("Load Colortable", self.path("table.co")))
        colours.close_with("ok")
        tex.close_with("ok")
        (sphere,) = self.saved().objects
        self.assertEqual(len(sphere.layers[0].colours), 2)

    def test_tool_strip_fields_and_held_buttons_change_the_view(self):
        b = self.bench
        area = b.drawing_area(self.editor)
        strip = b.strip(self.editor)
        b.wait(lambda: b.screen.grab(strip.control("rot y")).getpixel((5, 5)) == (255, 255, 255),
               "the strip's fields")
        picture = b.screen.grab(area).tobytes()
        # A typed angle is read when the field loses the focus.
        strip.type_into("rot y", "30")
        self.input.click(area.x + 4, area.y + 4)
        b.wait(lambda: b.screen.grab(area).tobytes() != picture, "the view to turn")
        turned = b.screen.grab(area).tobytes()
        # A held arrow button moves the view step by step until it is released.
        self.input.press(*strip.control("move right").centre)
        b.wait(lambda: b.screen.grab(area).tobytes() != turned, "the view to move")
        self.input.release()
