"""The road of one typical use, as a user walks it: a new scene, a light, a plane and a sphere
inserted, placed in their dialogs and by dragging, the sphere's texture set to Wood and its
colour table edited, the scene traced in a tracer window and the picture saved. The picture
must be the one lumo traces from the saved scene with -a1.3, byte for byte.

One walk chooses menus and controls with the mouse, the other with the keyboard; both pick
and drag with the mouse and edit the colour table's stops with it, the only ways to do those."""

import filecmp
import re
import subprocess

from driver.case import LUMO, DisplayTest
from driver.scene_files import LIGHT, PLANE, SPHERE, read_tga
from driver.templates import COLORTABLE, FUNCTIONS, LIGHT as LIGHT_DIALOG, PLANE as PLANE_DIALOG
from driver.templates import SPHERE as SPHERE_DIALOG, TEXTURE
from driver.waiting import wait_for_file

WOOD = FUNCTIONS.index("Wood")
ELAPSED = re.compile(r"\d\d:\d\d:\d\d")
# Object menu positions (separators are not items): Insert, Delete, Load, Save, Parameter,
# Texture, Boolean; Insert's: Sphere, Plane, Tube, Quadric, Light.
INSERT, TEXTURE_ITEM = 0, 5
INSERT_ITEMS = {"sphere": 0, "plane": 1, "light": 4}


class TypicalUse(DisplayTest):
    use_mouse = True

    # Menus and dialog fields, by the mouse or by the keyboard.
    def menu(self, win, letters, positions):
        if self.use_mouse:
            self.bench.menu_by_mouse(win, *positions)
        else:
            self.bench.menu(win, *letters)

    def fill(self, dialog, values, tabs_to_first=0):
        """Types values into fields: with the mouse a click into each; with the keyboard Tab to
        the first (tabs_to_first Tabs from where the focus is; None: a click into it) and Tab
        between them."""
        if self.use_mouse:
            for name, text in values:
                dialog.type_into(name, text)
        else:
            if tabs_to_first is None:
                dialog.type_into(*values[0])
            else:
                self.input.key(*["Tab"] * tabs_to_first)
                self.input.type(values[0][1])
            for _, text in values[1:]:
                self.input.key("Tab")
                self.input.type(text)

    def close(self, dialog, button, key="alt+o"):
        """Closes a dialog with its "&OK": a click, or with the keyboard its mnemonic (Enter
        presses the default button only while no other button has the focus)."""
        if self.use_mouse:
            dialog.close_with(button)
        else:
            self.input.key(key)
            dialog.wait_closed()

    def insert(self, editor, kind):
        self.menu(editor, ("o", "i", self.bench.INSERT_LETTERS[kind]),
                  (0, INSERT, INSERT_ITEMS[kind]))

    def open_dialog_of(self, editor, title, controls):
        """A double click on the object at the centre opens its parameter dialog."""
        self.input.double_click(*self.bench.view_point(self.bench.drawing_area(editor), 0, 0))
        return self.bench.dialog(title, controls)

    # The road.
    def test_road_of_one_typical_use(self):
        b = self.bench
        self.menu(b.project, ("p", "n"), (0, 0))
        b.menu_by_mouse(b.project, 1) if self.use_mouse else b.menu(b.project, "e")
        editor = b.window("Editor[1.1]")

        self.insert(editor, "light")
        light = self.open_dialog_of(editor, "Light", LIGHT_DIALOG)
        self.fill(light, [("pos x", "-100"), ("pos y", "100")])
        self.close(light, "ok", key="Return")

        self.insert(editor, "plane")
        plane = self.open_dialog_of(editor, "Plane", PLANE_DIALOG)
        self.fill(plane, [("pos y", "-40")], tabs_to_first=1)
        self.close(plane, "ok", key="Return")

        self.insert(editor, "sphere")
        sphere = self.open_dialog_of(editor, "Sphere", SPHERE_DIALOG)
        self.fill(sphere, [("radius", "30")], tabs_to_first=3)
        if self.use_mouse:
            sphere.click("texture")
        else:
            self.input.key("alt+t")
        self.edit_texture(b.dialog("Texture", TEXTURE))
        self.close(sphere, "ok")

        # The sphere is picked and dragged by 20 pixels to the right: in the default view that
        # is 200 * 20 / W scene units.
        area = b.drawing_area(editor)
        x0, y0 = b.view_point(area, 0, 0)
        self.input.drag(x0, y0, x0 + 20, y0)

        b.menu_by_mouse(b.project, 2) if self.use_mouse else b.menu(b.project, "t")
        tracer = b.window("Tracer[1.1]")
        self.menu(tracer, ("p", "t"), (0, 0))
        b.wait(lambda: ELAPSED.fullmatch(b.title(tracer) or ""), "the trace to finish")
        picture = self.path("traced.tga")
        self.menu(tracer, ("p", "a"), (0, 2))
        b.answer_file_dialog("Save As", picture)  # the tracer gives its dialog no title
        saved = b.window(picture)
        self.input.key("Return")
        b.wait_gone(saved)
        width, height, _ = read_tga(wait_for_file(picture, read_tga))

        scene = b.save_scene(self.path("scene.sc"))
        (sphere_object,) = [o for o in scene.objects if o.kind == SPHERE]
        (plane_object,) = [o for o in scene.objects if o.kind == PLANE]
        (light_object,) = scene.lights
        self.assertEqual(light_object.kind, LIGHT)
        self.assertEqual(light_object.pos[:2], (-100.0, 100.0))
        self.assertEqual(plane_object.pos[1], -40.0)
        self.assertEqual(sphere_object.size[0], 30.0)
        self.assertAlmostEqual(sphere_object.pos[0], 200.0 * 20 / area.w, places=9)
        self.assertEqual(sphere_object.pos[1:], (0.0, 0.0))
        layer = sphere_object.layers[0]
        self.assertEqual(layer.function, 3)
        self.assertEqual([(c.pos, c.r, c.g, c.b) for c in layer.colours],
                         [(self.inserted_at, 120.0, 60.0, 20.0), (0.5, 250.0, 200.0, 150.0)])

        reference = self.path("lumo.tga")
        subprocess.run([LUMO, self.path("scene.sc"), "-x%d" % width, "-y%d" % height, "-a1.3",
                        "-o" + reference], check=True, stdout=subprocess.DEVNULL, timeout=120)
        self.assertTrue(filecmp.cmp(picture, reference, shallow=False),
                        "the tracer's picture differs from lumo's")

    def edit_texture(self, tex):
        """Wood from the function list, then in the colour table: the white stop made
        (250, 200, 150) and a stop inserted at 0.25 and made (120, 60, 20)."""
        if self.use_mouse:
            tex.click("function")
            popup = self.bench.wait_popups(1)[0]
            self.input.click(*self.bench.popup_items(popup, len(FUNCTIONS))[WOOD].centre)
            self.bench.wait_popups(0)
            tex.click("colortable")
        else:
            # Tab twice reaches the function list. "&Cancel" is the first C after it, then
            # "&Colortable"; the space bar presses the button that has the focus.
            self.input.key("Tab", "Tab", *["Down"] * WOOD, "alt+c", "alt+c", "space")
        colours = self.bench.dialog("Colortable", COLORTABLE)
        self.fill(colours, [("r", "250"), ("g", "200"), ("b", "150")])
        colours.click("insert")
        self.inserted_at = colours.click_band("markers", 0.25)
        self.fill(colours, [("r", "120"), ("g", "60"), ("b", "20")], tabs_to_first=None)
        if not self.use_mouse:
            self.input.key("Tab")
        self.close(colours, "ok", key="Return")
        self.close(tex, "ok")


class TypicalUseByKeyboard(TypicalUse):
    use_mouse = False
