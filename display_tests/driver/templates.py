"""Where the dialogs' controls are: their rectangles (x, y, width, height) in the template
units of the workbench's dialog resources, by a name of the control's role.

The rectangles come from the resources themselves: the build writes every dialog template of
the workbench's resource table into dialog_layouts.json (display_tests/dialog_layouts.cpp),
and each role below says how a user finds its control on the screen: a button by its caption,
a field by the label beside or above it (within the group box of a caption), a frame by what
it holds, and a control that shows no text by its id in LUMODLG (win/resources/lumodlg.h). So
the tests click where the program's dialogs have their controls, and a template whose captions
and controls no longer agree (a group box over the wrong fields) makes the tests type into the
control a user would, and fail on what it changed. A role that no control of its template
answers, or two answer, is a LayoutFault when this module is imported."""

import json
import os
import re

from driver.build_paths import BINARY_DIR, SOURCE_DIR

LAYOUTS = os.path.join(BINARY_DIR, "display_tests", "dialog_layouts.json")
LUMODLG = os.path.join(SOURCE_DIR, "win", "resources", "lumodlg.h")

BS_GROUPBOX = 0x7
BS_TYPE_MASK = 0xF
# A combo box's template height is that of its list; its place on the screen is the closed
# box, as high as the dialogs' fields.
CLOSED_COMBO_HEIGHT = 12


class LayoutFault(Exception):
    """A role that its dialog template does not answer with exactly one control."""


def control_ids(path=LUMODLG):
    """LUMODLG's names and numbers: {"IDC_TEX_PREVIEW": 229, ...}."""
    with open(path, encoding="utf-8") as f:
        return {m.group(1): int(m.group(2))
                for m in re.finditer(r"constexpr int (\w+) = (-?\d+);", f.read())}


def load_layouts(path=LAYOUTS):
    """The dialog templates by number: {700: {"caption", "rect", "items"}, ...}."""
    try:
        with open(path, encoding="utf-8") as f:
            return {int(number): dialog for number, dialog in json.load(f).items()}
    except FileNotFoundError:
        raise LayoutFault("%s is missing: build the project first (it is made with "
                          "lumowin)" % path) from None


def _is_group(item):
    return item["class"] == "BUTTON" and item["style"] & BS_TYPE_MASK == BS_GROUPBOX


def _inside(inner, outer):
    x, y, cx, cy = place(inner)
    ox, oy, ocx, ocy = outer["rect"]
    return ox <= x and oy <= y and x + cx <= ox + ocx and y + cy <= oy + ocy


def _one(found, what, dialog):
    if len(found) != 1:
        raise LayoutFault("dialog %s has %d controls for %s" % (dialog, len(found), what))
    return found[0]


class Button:
    """The button (push, radio or check box; no group box) with that caption."""

    def __init__(self, caption):
        self.caption = caption

    def find(self, items, number, ids):
        return _one([i for i in items if i["class"] == "BUTTON" and not _is_group(i)
                     and i["text"] == self.caption], "the button %r" % self.caption, number)


class Label:
    """The static text with that caption, within the group box of that caption if given."""

    def __init__(self, caption, group=None):
        self.caption = caption
        self.group = group

    def find(self, items, number, ids):
        labels = [i for i in items if i["class"] == "STATIC" and i["text"] == self.caption]
        if self.group is not None:
            box = _one([i for i in items if _is_group(i) and i["text"] == self.group],
                       "the group box %r" % self.group, number)
            labels = [i for i in labels if _inside(i, box)]
        return _one(labels, "the label %r%s" % (self.caption, " in %r" % self.group
                                                  if self.group else ""), number)


def _innermost_group(item, items):
    boxes = [i for i in items if _is_group(i) and _inside(item, i)]
    return min(boxes, key=lambda i: i["rect"][2] * i["rect"][3]) if boxes else None


class Field:
    """The control a label names: the nearest one right of it on its row, or else below it
    in its column, within the label's group box (a field, a combo box, a button; no label
    or group box)."""

    def __init__(self, caption, group=None):
        self.label = Label(caption, group)

    def find(self, items, number, ids):
        label = self.label.find(items, number, ids)
        box = _innermost_group(label, items)
        lx, ly, lcx, lcy = label["rect"]
        row, column = [], []
        for item in items:
            if item["class"] == "STATIC" or _is_group(item):
                continue
            if box is not None and not _inside(item, box):
                continue
            x, y, cx, cy = place(item)
            if x >= lx + lcx - 1 and y < ly + lcy and y + cy > ly:
                row.append((x - (lx + lcx), item))
            elif y >= ly + lcy - 1 and x < lx + lcx and x + cx > lx:
                column.append((y - (ly + lcy), item))
        nearest = sorted(row or column, key=lambda gap_item: gap_item[0])
        if not nearest or len(nearest) > 1 and nearest[0][0] == nearest[1][0]:
            raise LayoutFault("dialog %s has no single control beside the label %r" %
                              (number, self.label.caption))
        return nearest[0][1]


class Frame:
    """The smallest group box around the control of another role."""

    def __init__(self, around):
        self.around = around

    def find(self, items, number, ids):
        inner = self.around.find(items, number, ids)
        box = _innermost_group(inner, items)
        if box is None:
            raise LayoutFault("dialog %s has no group box around %r" % (number, inner["text"]))
        return box


class Control:
    """The control of that LUMODLG id (for controls that show no text)."""

    def __init__(self, name):
        self.name = name

    def find(self, items, number, ids):
        return _one([i for i in items if i["id"] == ids[self.name]], self.name, number)


def place(item):
    """A control's rectangle as the screen has it."""
    x, y, cx, cy = item["rect"]
    if item["class"] == "COMBOBOX":
        cy = min(cy, CLOSED_COMBO_HEIGHT)
    return (x, y, cx, cy)


def controls(number, roles, layouts, ids):
    """{role: rectangle} of the dialog template of that number."""
    if number not in layouts:
        raise LayoutFault("there is no dialog template %s" % number)
    items = layouts[number]["items"]
    return {role: place(selector.find(items, number, ids)) for role, selector in roles.items()}


# The roles of each dialog's controls, as the tests name them.
TEXTURE_ROLES = {  # dialog 200, "Texture"
    "color": Button("Color"),
    "normale": Button("Normale"),
    "preview": Control("IDC_TEX_PREVIEW"),
    "colortable": Button("&Colortable"),
    "function label": Label("&Function"),
    "function": Field("&Function"),
    "reflection": Field("&Reflection"),
    "refraction": Field("R&efraction"),
    "distortion": Button("&Distortion"),
    "ambient": Field("Amb&ient"),
    "diffuse": Field("&Difuse"),
    "wideness label": Label("&Wideness"),
    "wideness": Field("&Wideness"),
    "phong": Field("&Phong"),
    "ph_wide": Field("P&h-Wide"),
    "pos x": Field("X", "Position"),
    "rot y": Field("Y", "Rotation"),
    "size z": Field("Z", "Size"),
    "save": Button("&Save"),
    "load": Button("&Load"),
    "previous": Button("<<"),
    "next": Button(">>"),
    "new": Button("New"),
    "cancel": Button("&Cancel"),
    "ok": Button("&OK"),
}

DISTORTION_ROLES = {  # dialog 100, "Distortion"
    "off": Button("Off"),
    "noise": Button("Noise"),
    "turbulence": Button("Turbulence"),
    "turbulence frame": Frame(Button("Turbulence")),
    "factor": Field("Factor"),
    "depth": Field("Depth"),
    "pos x": Field("X", "Position"),
    "rot y": Field("Y", "Rotation"),
    "size z": Field("Z", "Size"),
    "cancel": Button("Cancel"),
    "ok": Button("OK"),
}

COLORTABLE_ROLES = {  # dialog 500, "Colortable"
    "strip": Control("IDC_COLOR_STRIP"),
    "markers": Control("IDC_COLOR_MARKERS"),
    "alpha strip": Control("IDC_COLOR_ALPHA_STRIP"),
    "alpha markers": Control("IDC_COLOR_ALPHA_MARKERS"),
    "swatch": Control("IDC_COLOR_SWATCH"),
    "r": Field("R"),
    "g": Field("G"),
    "b": Field("B"),
    "a": Field("A"),
    "move": Button("Move"),
    "insert": Button("Insert"),
    "delete": Button("Delete"),
    "mix": Button("Mix"),
    "new": Button("New"),
    "load": Button("&Load"),
    "save": Button("&Save"),
    "cancel": Button("&Cancel"),
    "ok": Button("&OK"),
}

SPHERE_ROLES = {  # dialog 700, "Sphere"
    "pos x": Field("X", "&Position"),
    "pos y": Field("Y", "&Position"),
    "pos z": Field("Z", "&Position"),
    "radius": Field("X", "&Radius"),
    "texture": Button("&Texture"),
    "cancel": Button("&Cancel"),
    "ok": Button("&OK"),
}

PLANE_ROLES = {  # dialog 800, "Plane"
    "pos y": Field("Y", "&Position"),
    "rot x": Field("X", "&Rotation"),
    "normal x": Field("X", "&Normal"),
    "normal y": Field("Y", "&Normal"),
    "texture": Button("&Texture"),
    "cancel": Button("&Cancel"),
    "ok": Button("&OK"),
}

QUADRIC_ROLES = {  # dialog 900, "Quadric"
    "a": Field("a", "Parameter"),
    "k": Field("k", "Parameter"),
    "size x": Field("X", "&Size"),
    "texture": Button("&Texture"),
    "cancel": Button("&Cancel"),
    "ok": Button("&OK"),
}

LIGHT_ROLES = {  # dialog 1000, "Light"
    "pos x": Field("X", "&Position"),
    "pos y": Field("Y", "&Position"),
    "rot z": Field("Z", "&Rotation"),
    "color": Button("&Color"),
    "cancel": Button("&Cancel"),
    "ok": Button("&OK"),
}

CAMERA_ROLES = {  # dialog 600, "Camera"
    "pos x": Field("X", "&Position"),
    "pos y": Field("Y", "&Position"),
    "pos z": Field("Z", "&Position"),
    "rot x": Field("X", "&Rotation"),
    "rot y": Field("Y", "&Rotation"),
    "rot z": Field("Z", "&Rotation"),
    "aspect": Control("IDC_OBJ_ASPECT"),
    "cancel": Button("&Cancel"),
    "ok": Button("&OK"),
}

RENDER_ROLES = {  # dialog 1100, "Render to file"
    "width": Field("&Width"),
    "height": Field("&Height"),
    "samples": Field("&Antialiasing"),
    "file": Field("&File"),
    "cancel": Button("&Cancel"),
    "ok": Button("&OK"),
}

PROGRESS_ROLES = {  # dialog 1200, "Rendering"
    "stop": Button("&Stop"),
}

STRIP_ROLES = {  # dialog 300, the editor's tool strip: fields and arrow buttons without text
    "rot x": Control("IDC_STRIP_ROT_X"),
    "rot y": Control("IDC_STRIP_ROT_Y"),
    "rot z": Control("IDC_STRIP_ROT_Z"),
    "pos x": Control("IDC_STRIP_POS_X"),
    "pos y": Control("IDC_STRIP_POS_Y"),
    "pos z": Control("IDC_STRIP_POS_Z"),
    "move right": Control("IDC_STRIP_MOV_R"),
    "turn y down": Control("IDC_STRIP_ROT_YP"),
}

# Each table of rectangles: (its name here, the template number, its roles).
DIALOGS = [
    ("TEXTURE", 200, TEXTURE_ROLES),
    ("DISTORTION", 100, DISTORTION_ROLES),
    ("COLORTABLE", 500, COLORTABLE_ROLES),
    ("SPHERE", 700, SPHERE_ROLES),
    ("PLANE", 800, PLANE_ROLES),
    ("QUADRIC", 900, QUADRIC_ROLES),
    ("LIGHT", 1000, LIGHT_ROLES),
    ("STRIP", 300, STRIP_ROLES),
    ("CAMERA", 600, CAMERA_ROLES),
    ("RENDER", 1100, RENDER_ROLES),
    ("PROGRESS", 1200, PROGRESS_ROLES),
]


def all_controls(layouts, ids):
    """{table name: {role: rectangle}} of every dialog above."""
    return {name: controls(number, roles, layouts, ids) for name, number, roles in DIALOGS}


_tables = all_controls(load_layouts(), control_ids())
TEXTURE = _tables["TEXTURE"]
DISTORTION = _tables["DISTORTION"]
COLORTABLE = _tables["COLORTABLE"]
SPHERE = _tables["SPHERE"]
PLANE = _tables["PLANE"]
QUADRIC = _tables["QUADRIC"]
LIGHT = _tables["LIGHT"]
STRIP = _tables["STRIP"]
CAMERA = _tables["CAMERA"]
RENDER = _tables["RENDER"]
PROGRESS = _tables["PROGRESS"]

# The function list's entries in their order.
FUNCTIONS = ["Monochrome", "Chess", "Chess 1", "Stripes", "Wood", "Sine", "Cosine", "Noise",
             "Turbulence", "Mandelbrot", "DNoise", "Waves"]
FUNCTION_CODES = [0, 1, 9, 2, 3, 4, 5, 6, 7, 8, 10, 11]
