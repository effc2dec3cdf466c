"""Where the dialogs' controls are: their rectangles (x, y, width, height) in the template
units of the workbench's dialog resources, by a name of the control's role."""

TEXTURE = {  # dialog 200, "Texture"
    "color": (9, 11, 44, 10),
    "normale": (60, 11, 40, 10),
    "preview": (9, 32, 96, 32),
    "colortable": (9, 67, 96, 13),
    "function label": (118, 12, 40, 8),
    "function": (118, 23, 71, 12),
    "reflection": (157, 38, 32, 12),
    "refraction": (157, 52, 32, 12),
    "distortion": (118, 67, 71, 13),
    "ambient": (231, 11, 39, 12),
    "diffuse": (231, 25, 39, 12),
    "wideness label": (201, 41, 29, 8),
    "wideness": (231, 39, 39, 12),
    "phong": (231, 53, 39, 12),
    "ph_wide": (231, 67, 39, 12),
    "pos x": (14, 96, 39, 12),
    "rot y": (68, 110, 39, 12),
    "size z": (122, 124, 39, 12),
    "save": (166, 87, 52, 14),
    "load": (166, 103, 52, 14),
    "previous": (166, 119, 25, 21),
    "next": (193, 119, 25, 21),
    "new": (220, 87, 52, 14),
    "cancel": (220, 103, 52, 14),
    "ok": (220, 119, 52, 21),
}

DISTORTION = {  # dialog 100, "Distortion"
    "off": (7, 6, 37, 10),
    "noise": (60, 6, 39, 10),
    "turbulence": (114, 6, 45, 10),
    "turbulence frame": (111, 0, 50, 43),
    "factor": (71, 27, 32, 12),
    "depth": (125, 27, 32, 12),
    "pos x": (17, 56, 32, 12),
    "rot y": (71, 70, 32, 12),
    "size z": (125, 84, 32, 12),
    "cancel": (3, 104, 77, 14),
    "ok": (84, 104, 77, 14),
}

COLORTABLE = {  # dialog 500, "Colortable"
    "strip": (4, 6, 127, 26),
    "markers": (1, 29, 133, 10),
    "alpha strip": (4, 43, 127, 26),
    "alpha markers": (1, 66, 133, 10),
    "swatch": (4, 78, 23, 48),
    "r": (143, 3, 32, 12),
    "g": (143, 21, 32, 12),
    "b": (143, 38, 32, 12),
    "a": (143, 56, 32, 12),
    "move": (34, 89, 52, 10),
    "insert": (34, 101, 47, 10),
    "delete": (34, 113, 45, 10),
    "mix": (93, 82, 40, 14),
    "new": (135, 82, 40, 14),
    "load": (93, 97, 40, 14),
    "save": (135, 97, 40, 14),
    "cancel": (93, 112, 40, 14),
    "ok": (135, 112, 40, 14),
}

SPHERE = {  # dialog 700, "Sphere"
    "pos x": (30, 11, 39, 12),
    "pos y": (30, 25, 39, 12),
    "pos z": (30, 39, 39, 12),
    "radius": (115, 11, 39, 12),
    "texture": (3, 58, 54, 14),
    "cancel": (61, 58, 53, 14),
    "ok": (118, 58, 55, 14),
}

PLANE = {  # dialog 800, "Plane"
    "pos y": (15, 25, 39, 12),
    "rot x": (73, 11, 39, 12),
    "normal x": (130, 11, 39, 12),
    "normal y": (130, 25, 39, 12),
    "texture": (3, 58, 54, 14),
    "cancel": (61, 58, 53, 14),
    "ok": (118, 58, 55, 14),
}

QUADRIC = {  # dialog 900, "Quadric"
    "a": (18, 67, 39, 12),
    "k": (18, 109, 39, 12),
    "size x": (130, 11, 39, 12),
    "texture": (3, 128, 54, 14),
    "cancel": (61, 128, 53, 14),
    "ok": (118, 128, 55, 14),
}

LIGHT = {  # dialog 1000, "Light"
    "pos x": (16, 11, 39, 12),
    "pos y": (16, 25, 39, 12),
    "rot z": (73, 39, 39, 12),
    "color": (3, 58, 54, 14),
    "cancel": (61, 58, 53, 14),
    "ok": (118, 58, 55, 14),
}

CAMERA = {  # dialog 600, "Camera"
    "pos x": (15, 11, 39, 12),
    "pos y": (15, 25, 39, 12),
    "pos z": (15, 39, 39, 12),
    "rot x": (73, 11, 39, 12),
    "rot y": (73, 25, 39, 12),
    "rot z": (73, 39, 39, 12),
    "aspect": (125, 11, 39, 12),
    "cancel": (61, 58, 53, 14),
    "ok": (118, 58, 55, 14),
}

STRIP = {  # dialog 300, the editor's tool strip
    "rot x": (30, 2, 24, 12),
    "rot y": (85, 2, 24, 12),
    "rot z": (140, 2, 24, 12),
    "pos x": (30, 16, 24, 12),
    "pos y": (85, 16, 24, 12),
    "pos z": (140, 16, 24, 12),
    "move right": (17, 16, 12, 13),
    "turn y down": (57, 2, 12, 13),
}

# The function list's entries in their order.
FUNCTIONS = ["Monochrome", "Chess", "Chess 1", "Stripes", "Wood", "Sine", "Cosine", "Noise",
             "Turbulence", "Mandelbrot", "DNoise", "Waves"]
FUNCTION_CODES = [0, 1, 9, 2, 3, 4, 5, 6, 7, 8, 10, 11]
