"""Readers of what the workbench saves, so that tests check results from the files: scene
(.sc), texture (.tx) and colour-table (.co) files, record images one after the other with
4-byte pointer slots that only say whether something follows; and 24-bit TGA pictures."""

import struct
from dataclasses import dataclass, field


class Truncated(ValueError):
    pass


@dataclass
class Colour:
    pos: float
    r: float
    g: float
    b: float
    a: float


@dataclass
class Layer:
    func: int
    pos: tuple
    rot: tuple
    size: tuple
    ambient: float
    diffuse: float
    wideness: float
    phong: float
    ph_wide: float
    reflection: float
    refraction: float
    dist_pos: tuple
    dist_rot: tuple
    dist_size: tuple
    dist_factor: float
    turb_depth: float
    colours: list = field(default_factory=list)

    @property
    def function(self):
        return self.func & 0x8FFF  # bits 12 to 14 are the distortion flags

    @property
    def distortion(self):
        return self.func & 0x3000


@dataclass
class Object:
    type: int
    pos: tuple
    rot: tuple
    size: tuple
    flags: int
    quadric: tuple = None
    layers: list = field(default_factory=list)
    linked: list = field(default_factory=list)
    operands: list = field(default_factory=list)

    @property
    def kind(self):
        return self.type & 0xCFFF


@dataclass
class Scene:
    cam_pos: tuple
    cam_rot: tuple
    aspect: float
    objects: list  # in the order of the file
    lights: list


SPHERE, PLANE, QUADRIC, TUBE, LIGHT = 1, 2, 3, 4, 5


class _Reader:
    def __init__(self, data):
        self.data = data
        self.at = 0

    def take(self, fmt):
        size = struct.calcsize(fmt)
        if self.at + size > len(self.data):
            raise Truncated("the file ends at byte %d inside a record" % len(self.data))
        values = struct.unpack_from(fmt, self.data, self.at)
        self.at += size
        return values

    def prefix(self):
        nxt, _prev, _hmem = self.take("<IIH")
        return nxt

    def vector(self):
        return self.take("<3d")

    def chain(self, record):
        """The records of a list, each behind its prefix and read by record(), up to the one
        whose prefix links no next."""
        out = []
        while True:
            nxt = self.prefix()
            out.append(record())
            if not nxt:
                return out

    def colours(self):
        return self.chain(lambda: Colour(*self.take("<5d")))

    def layers(self):
        return self.chain(self.layer)

    def layer(self):
        func, cols = self.take("<HI")
        pos, rot, size = self.vector(), self.vector(), self.vector()
        shading = self.take("<7d")
        dist = self.vector(), self.vector(), self.vector()
        factor, depth = self.take("<2d")
        layer = Layer(func, pos, rot, size, *shading, *dist, factor, depth)
        if cols:
            layer.colours = self.colours()
        return layer

    def objects(self):
        return self.chain(self.object)

    def object(self):
        linked, operands, _quadric, type_ = self.take("<IIIH")
        pos, rot, size = self.vector(), self.vector(), self.vector()
        (tex,) = self.take("<I")
        _near, _far, flags = self.take("<2dH")
        obj = Object(type_, pos, rot, size, flags)
        if obj.kind == QUADRIC:
            self.prefix()
            obj.quadric = self.take("<10d")
        if tex:
            obj.layers = self.layers()
        if linked:
            obj.linked = self.objects()
        if operands:
            obj.operands = self.objects()
        return obj

    def end(self, what):
        if self.at != len(self.data):
            raise ValueError("%d bytes after the %s" % (len(self.data) - self.at, what))


def _read_whole(path, read, what):
    """What read(reader) makes of the file, which must end where the reading ends."""
    with open(path, "rb") as f:
        r = _Reader(f.read())
    result = read(r)
    r.end(what)
    return result


def _scene(r):
    r.prefix()
    cam_pos, cam_rot = r.vector(), r.vector()
    aspect, objects, lights = r.take("<dII")
    return Scene(cam_pos, cam_rot, aspect, r.objects() if objects else [],
                 r.objects() if lights else [])


def read_scene(path):
    return _read_whole(path, _scene, "scene")


def read_textures(path):
    return _read_whole(path, _Reader.layers, "texture list")


def read_colours(path):
    return _read_whole(path, _Reader.colours, "colour table")


def read_tga(path):
    """(width, height, pixel bytes) of an uncompressed 24-bit TGA file; checks that the file
    holds exactly that many pixels."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 18:
        raise Truncated("no TGA header")
    width, height, bits = struct.unpack_from("<HHB", data, 12)
    if data[2] != 2 or bits != 24 or len(data) != 18 + data[0] + width * height * 3:
        raise ValueError("not a whole 24-bit TGA picture")
    return width, height, data[18 + data[0]:]
