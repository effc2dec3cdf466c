"""The keyboard alone: Alt and the mnemonic letters, also those two items share ("&Object" and
"&Options" in the editor's menu bar, "&Colortable" and "&Cancel" in the texture dialog), the
menus' check items, Tab, Enter and Escape in dialogs and message boxes."""

from driver.case import DisplayTest
from driver.scene_files import SPHERE

GRID = (50, 50, 50)  # the grid pen


class Keyboard(DisplayTest):
    def open_menu_title(self, editor):
        """The menu bar item under which the one shown pop-up opened."""
        popup = self.bench.wait_popups(1)[0]
        items = self.bench.menu_bar_items(editor)
        return min(range(len(items)), key=lambda i: abs(items[i].x - popup.x))

    def grid_pixels(self, editor):
        image = self.bench.screen.grab(self.bench.drawing_area(editor))
        return sum(1 for p in image.getdata() if p == GRID)

    def test_a_letter_two_menus_share(self):
        b = self.bench
        editor = b.new_project_with_editor()
        b.focus(editor)
        # Alt+O opens "&Object" every time, however often it was pressed before.
        for _ in range(3):
            self.input.key("alt+o")
            self.assertEqual(self.open_menu_title(editor), 0)
            self.input.key("Escape", "Escape")
            b.wait_popups(0)
        # O typed with "&Object" open (none of its items has the letter) moves on to
        # "&Options", whose "&Grid" toggles the grid box off.
        shown = b.wait(lambda: (lambda n: n > 1000 and n)(self.grid_pixels(editor)),
                       "the grid box drawn")
        self.input.key("alt+o")
        self.assertEqual(self.open_menu_title(editor), 0)
        for grid in (lambda n: n < shown / 10, lambda n: n == shown):  # off, and on again
            self.input.key("o")
            b.wait(lambda: self.open_menu_title(editor) == 1, '"&Options" to open')
            self.input.key("g")
            b.wait_popups(0)
            b.wait(lambda: grid(self.grid_pixels(editor)), "the grid to toggle")
            self.input.key("alt+o")
            self.assertEqual(self.open_menu_title(editor), 0)
        self.input.key("Escape", "Escape")

    def texture_of_a_new_sphere(self):
        self.editor, tex = self.bench.texture_of_a_new_sphere()
        return tex

    def saved_sphere(self):
        scene = self.bench.save_scene(self.path("scene.sc"))
        return [o for o in scene.objects if o.kind == SPHERE][0]

    def test_a_letter_two_buttons_share_and_a_labels_letter(self):
        tex = self.texture_of_a_new_sphere()
        # "Amb&ient" leads to its field with the text selected; what is typed replaces it.
        self.input.key("alt+i")
        self.input.type("0.5")
        # Escape does not close the dialog: only its two buttons do.
        self.input.key("Escape")
        # The first C after the field is "&Cancel" and the next one "&Colortable"; pressed
        # twice, the focus is back on "&Cancel", which the space bar presses.
        self.input.key("alt+c", "alt+c", "alt+c", "space")
        tex.wait_closed()
        self.assertEqual(self.saved_sphere().layers[0].ambient, 0.5)

    def test_tab_enter_and_the_message_boxes(self):
        b = self.bench
        tex = self.texture_of_a_new_sphere()
        # From the first tab stop ("Color"), Tab reaches "&Colortable", the function list,
        # the fields in their order...
        self.input.key("Tab", "Tab", "Tab")  # "&Reflection"'s field
        self.input.type("0.25")
        self.input.key("shift+Tab", "Down", "Down")  # back to the list: "Chess 1"
        # ">>" on the only layer asks whether to add one; Enter answers with the default Yes.
        self.input.key("alt+f")  # "&Function": the focus to the list, then to ">>" by Tab
        self.input.key(*["Tab"] * 21)
        self.input.key("space")
        question = b.new_window("Texture", tex.win)
        self.input.key("Return")
        b.wait_gone(question)
        # "<<" on the new first layer: "This is the first texture !", closed with Escape.
        self.input.key("shift+Tab", "space")
        note = b.new_window("Texture", tex.win)
        self.input.key("Escape")
        b.wait_gone(note)
        self.input.key("alt+o")
        tex.wait_closed()
        layers = self.saved_sphere().layers
        self.assertEqual(len(layers), 2)
        # The added layer went to the head of the list; the first one keeps what was typed.
        self.assertEqual((layers[1].reflection, layers[1].function), (0.25, 9))
        self.assertEqual((layers[0].reflection, layers[0].function), (0.0, 0))
