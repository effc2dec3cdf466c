"""Screenshots and what tests measure in them: boxes of a colour, ink on a background, runs of
text. Measurements are properties (does the text fit inside its box, is there a line under a
letter), not comparisons with stored pictures."""

from PIL import ImageGrab

from driver.waiting import wait_until
from driver.windows import Rect


class Screen:
    def __init__(self, display_name):
        self.display_name = display_name

    def grab(self, rect=None):
        """The screen, or the part of it inside rect, as an RGB image."""
        image = ImageGrab.grab(xdisplay=self.display_name)
        if rect is not None:
            image = image.crop((rect.x, rect.y, rect.right, rect.bottom))
        return image.convert("RGB")

    def save(self, path, rect=None):
        self.grab(rect).save(path)

    def wait_for(self, rect, condition, what, timeout=None):
        """Waits until condition(image of rect) is true; returns that image."""
        def shown():
            image = self.grab(rect)
            return image if condition(image) else None
        return wait_until(shown, timeout, what)


def close_to(a, b, tolerance=0):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


def boxes_of(image, predicate):
    """The bounding box (a Rect in image coordinates) of the pixels for which predicate(rgb)
    holds, or None."""
    px = image.load()
    w, h = image.size
    xs, ys = [], []
    for y in range(h):
        for x in range(w):
            if predicate(px[x, y]):
                xs.append(x)
                ys.append(y)
    if not xs:
        return None
    return Rect(min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)


def area_of_colour(image, colour, share=0.25):
    """The box of the rows and columns of which more than `share` of the pixels have exactly
    `colour`: a filled area seen through the lines drawn over it."""
    px = image.load()
    w, h = image.size
    rows = [y for y in range(h) if sum(px[x, y] == colour for x in range(w)) > w * share]
    cols = [x for x in range(w) if sum(px[x, y] == colour for y in range(h)) > h * share]
    if not rows or not cols:
        return None
    return Rect(cols[0], rows[0], cols[-1] - cols[0] + 1, rows[-1] - rows[0] + 1)


def is_dark(rgb, level=110):
    return max(rgb) < level


def ink(image, background, tolerance=40):
    """The box of the pixels that differ from the background colour by more than tolerance in
    some channel (text and lines drawn on it)."""
    return boxes_of(image, lambda p: not close_to(p, background, tolerance))


def runs(indices, gap=1):
    """Groups sorted indices into (first, last) runs; indices further apart than `gap` start a
    new run."""
    out = []
    for i in indices:
        if out and i - out[-1][1] <= gap:
            out[-1][1] = i
        else:
            out.append([i, i])
    return [tuple(r) for r in out]


def dark_columns(image, level=110):
    """The columns holding a pixel darker than level in every channel."""
    px = image.load()
    w, h = image.size
    return [x for x in range(w) if any(is_dark(px[x, y], level) for y in range(h))]


def dark_rows(image, level=110):
    px = image.load()
    w, h = image.size
    return [y for y in range(h) if any(is_dark(px[x, y], level) for x in range(w))]


def commonest(image):
    """The colour most pixels of the image have: its ground."""
    return max(image.getcolors(image.size[0] * image.size[1]))[1]


def _contrasting(pixels, level):
    """Whether a line of pixels holds some that stand out from its commonest colour: text,
    dark on a light ground, light on a highlight, or grayed; not a separator's faint line."""
    counts = {}
    for p in pixels:
        counts[p] = counts.get(p, 0) + 1
    ground = max(counts, key=counts.get)
    return any(max(abs(a - b) for a, b in zip(p, ground)) > level for p in pixels)


def text_columns(image, level=40):
    px = image.load()
    w, h = image.size
    return [x for x in range(w) if _contrasting([px[x, y] for y in range(h)], level)]


def text_rows(image, level=40):
    px = image.load()
    w, h = image.size
    return [y for y in range(h) if _contrasting([px[x, y] for x in range(w)], level)]


def text_runs_across(image, gap=6, level=40):
    """The words of a line of text (a menu bar), left to right, as (first, last) columns."""
    return runs(text_columns(image, level), gap)


def text_runs_down(image, gap=3, level=40):
    """The lines of text of a column of items (a pop-up menu, a list), top to bottom, as
    (first, last) rows, a highlighted item's light text included."""
    return runs(text_rows(image, level), gap)
