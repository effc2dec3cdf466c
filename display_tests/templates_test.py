"""The driver's dialog layouts (driver/templates.py) against the resources they are read from:
every role of every table is answered by its template, the driver follows a template where it
changes, and a template whose captions and controls no longer agree puts the driver on the
control a user would take. Needs no display."""

import copy
import unittest

from driver import templates
from driver.templates import (DIALOGS, SPHERE_ROLES, Button, Field, LayoutFault, control_ids,
                              controls, load_layouts)

LAYOUTS = load_layouts()
IDS = control_ids()


def item_of(dialog, control_id):
    (item,) = [i for i in dialog["items"] if i["id"] == control_id]
    return item


def group_box(dialog, caption):
    (item,) = [i for i in dialog["items"] if i["class"] == "BUTTON" and i["text"] == caption]
    return item


class Templates(unittest.TestCase):
    def test_every_role_is_a_control_inside_its_dialog(self):
        for name, number, roles in DIALOGS:
            table = getattr(templates, name)
            self.assertEqual(set(table), set(roles), name)
            _, _, width, height = LAYOUTS[number]["rect"]
            for role, (x, y, cx, cy) in table.items():
                with self.subTest(dialog=number, role=role):
                    self.assertTrue(0 <= x and 0 <= y and x + cx <= width and y + cy <= height)
                    self.assertTrue(cx > 0 and cy > 0)

    def test_the_driver_follows_a_group_moved_with_its_controls(self):
        layouts = copy.deepcopy(LAYOUTS)
        sphere = layouts[700]
        radius = group_box(sphere, "&Radius")
        inside = [i for i in sphere["items"] if templates._inside(i, radius)]
        for item in inside:  # the group box, its labels and fields, 20 units lower
            item["rect"][1] += 20
        moved = controls(700, SPHERE_ROLES, layouts, IDS)
        self.assertEqual(moved["radius"],
                         tuple(item_of(sphere, IDS["IDC_OBJ_SIZE_X"])["rect"]))
        self.assertEqual(moved["radius"][1], controls(700, SPHERE_ROLES, LAYOUTS, IDS)["radius"][1]
                         + 20)

    def test_swapped_group_boxes_lead_the_driver_where_a_user_would_type(self):
        # "&Position" drawn around the radius fields and "&Radius" around the position fields:
        # a user typing "Position X" types into the radius, and so does the driver, which the
        # display tests then see in the saved scene.
        layouts = copy.deepcopy(LAYOUTS)
        sphere = layouts[700]
        position, radius = group_box(sphere, "&Position"), group_box(sphere, "&Radius")
        position["rect"], radius["rect"] = radius["rect"], position["rect"]
        swapped = controls(700, SPHERE_ROLES, layouts, IDS)
        self.assertEqual(swapped["pos x"], tuple(item_of(sphere, IDS["IDC_OBJ_SIZE_X"])["rect"]))
        self.assertEqual(swapped["radius"], tuple(item_of(sphere, IDS["IDC_OBJ_POS_X"])["rect"]))

    def test_a_role_no_single_control_answers_is_a_fault(self):
        faults = [
            ("no OK button", lambda d: d["items"].remove(
                [i for i in d["items"] if i["text"] == "&OK"][0])),
            ("a second Cancel", lambda d: d["items"].append(
                dict([i for i in d["items"] if i["text"] == "&Cancel"][0]))),
            ("a label without its field", lambda d: d["items"].remove(
                item_of(d, IDS["IDC_OBJ_SIZE_X"]))),
        ]
        for what, change in faults:
            with self.subTest(what):
                layouts = copy.deepcopy(LAYOUTS)
                change(layouts[700])
                with self.assertRaises(LayoutFault):
                    controls(700, SPHERE_ROLES, layouts, IDS)
        with self.assertRaises(LayoutFault):
            controls(7000, {"ok": Button("&OK")}, LAYOUTS, IDS)
        with self.assertRaises(LayoutFault):
            controls(700, {"nothing": Field("W", "&Position")}, LAYOUTS, IDS)


if __name__ == "__main__":
    unittest.main()
