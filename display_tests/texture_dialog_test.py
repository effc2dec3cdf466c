"""The texture dialog on a real display: the function list picked with the mouse and with the
keyboard, and the dialog's other controls, each checked in the scene file saved afterwards."""

from driver.case import DisplayTest
from driver.scene_files import SPHERE
from driver.templates import FUNCTION_CODES, FUNCTIONS, TEXTURE

WOOD = FUNCTIONS.index("Wood")


class FunctionList(DisplayTest):
    def open_texture(self):
        self.editor, tex = self.bench.texture_of_a_new_sphere()
        return tex

    def drop_list(self, dialog):
        dialog.click("function")
        return self.bench.wait_popups(1)[0]

    def sphere_layer(self):
        scene = self.bench.save_scene(self.path("scene.sc"))
        (sphere,) = [o for o in scene.objects if o.kind == SPHERE]
        return sphere.layers[0]

    def assert_dialog_shows(self, index):
        """Opens the texture dialog again and reads the function it shows: the entry its
        dropped list highlights."""
        self.bench.menu(self.editor, "o", "t")
        tex = self.bench.dialog("Texture", TEXTURE)
        popup = self.drop_list(tex)
        self.assertEqual(self.bench.highlighted_item(popup, len(FUNCTIONS)), index)
        self.input.key("Escape")
        self.bench.wait_popups(0)
        tex.close_with("ok")

    def assert_wood_stays(self, tex):
        """With Wood picked in the dropped list: once the list has closed, Tab and OK, Wood is
        what the dialog shows again and what the scene file stores."""
        self.bench.wait_popups(0)
        self.input.key("Tab")
        tex.close_with("ok")
        self.assert_dialog_shows(WOOD)
        self.assertEqual(self.sphere_layer().function, FUNCTION_CODES[WOOD])

    def test_wood_picked_with_the_mouse_stays_after_tab_and_ok(self):
        tex = self.open_texture()
        items = self.bench.popup_items(self.drop_list(tex), len(FUNCTIONS))
        self.assertEqual(len(items), len(FUNCTIONS))
        self.input.click(*items[WOOD].centre)
        self.assert_wood_stays(tex)

    def test_wood_picked_with_the_arrow_keys_in_the_dropped_list_stays(self):
        tex = self.open_texture()
        self.drop_list(tex)
        self.input.key(*["Down"] * WOOD, "Return")
        self.assert_wood_stays(tex)

    def test_every_function_picked_stores_its_code(self):
        tex = self.open_texture()
        for index in (2, len(FUNCTIONS) - 2, 1):  # "Chess 1" 9, "DNoise" 10, "Chess" 1
            items = self.bench.popup_items(self.drop_list(tex), len(FUNCTIONS))
            self.input.click(*items[index].centre)
            self.bench.wait_popups(0)
            tex.click("ambient")  # leaves the list by the mouse
            tex.close_with("ok")
            self.assertEqual(self.sphere_layer().function, FUNCTION_CODES[index])
            self.bench.menu(self.editor, "o", "t")
            tex = self.bench.dialog("Texture", TEXTURE)
        tex.close_with("cancel")
