"""What the X server and the window manager tell of the program's windows: titles, places,
focus, pop-up menus, and the properties a window gives the window manager. Nothing here
looks inside the program."""

import re
from collections import namedtuple

from Xlib import X, error as xerror, protocol



class Rect(namedtuple("Rect", "x y w h")):
    """A rectangle in screen pixels: left, top, width, height."""

    @property
    def right(self):
        return self.x + self.w

    @property
    def bottom(self):
        return self.y + self.h

    @property
    def centre(self):
        return (self.x + self.w // 2, self.y + self.h // 2)

    def contains(self, other):
        return (self.x <= other.x and self.y <= other.y and other.right <= self.right
                and other.bottom <= self.bottom)

    def offset(self, dx, dy):
        return Rect(self.x + dx, self.y + dy, self.w, self.h)


# Gone windows are common: a window may close between two questions about it.
GONE = (xerror.BadWindow, xerror.BadDrawable, xerror.BadMatch)


class Windows:
    def __init__(self, x):
        self.x = x
        self.root = x.screen().root

    def atom(self, name):
        return self.x.intern_atom(name)

    def atom_name(self, atom):
        return self.x.get_atom_name(atom)

    def _property(self, win, name, kind=X.AnyPropertyType):
        try:
            prop = win.get_full_property(self.atom(name), kind)
        except GONE:
            return None
        return prop.value if prop else None

    # Top-level windows, as the window manager lists them.
    def clients(self):
        ids = self._property(self.root, "_NET_CLIENT_LIST") or []
        return [self.x.create_resource_object("window", i) for i in ids]

    def title(self, win):
        name = self._property(win, "_NET_WM_NAME", self.atom("UTF8_STRING"))
        if name is None:
            name = self._property(win, "WM_NAME")
        if name is None:
            return None
        return name.decode("utf-8", "replace") if isinstance(name, bytes) else str(name)

    def find(self, title):
        """The top-level windows whose title is `title` (a string, matched whole) or matches
        `title` (a compiled pattern), in the window manager's order."""
        found = []
        for win in self.clients():
            t = self.title(win)
            if t is None or not self.is_viewable(win):
                continue
            if (title.fullmatch(t) if isinstance(title, re.Pattern) else t == title):
                found.append(win)
        return found

    def title_or_id(self, win):
        return self.title(win) or hex(win.id)

    def is_viewable(self, win):
        try:
            return win.get_attributes().map_state == X.IsViewable
        except GONE:
            return False

    def geometry(self, win):
        """The window's own area on the screen (for a top-level window, inside its frame)."""
        try:
            g = win.get_geometry()
            at = win.translate_coords(self.root, 0, 0)
        except GONE:
            return None
        return Rect(-at.x, -at.y, g.width, g.height)

    def frame(self, win):
        """The window manager's frame around a top-level window: its child of the root."""
        try:
            w = win
            while True:
                tree = w.query_tree()
                if tree.parent.id == self.root.id:
                    break
                w = tree.parent
        except GONE:
            return None
        if w.id == win.id:
            return None
        return w

    def frame_geometry(self, win):
        f = self.frame(win)
        return self.geometry(f) if f is not None else None

    def active(self):
        ids = self._property(self.root, "_NET_ACTIVE_WINDOW")
        return ids[0] if ids else None

    def popups(self):
        """The pop-up windows shown now (menus, a combo box's list): mapped windows that the
        window manager does not frame, with their places, bottom to top. (The toolkit does not
        keep their window type up to date, so that is not asked.)"""
        shown = []
        try:
            children = self.root.query_tree().children
        except GONE:
            return shown
        for w in children:
            try:
                attrs = w.get_attributes()
            except GONE:
                continue
            if attrs.override_redirect and attrs.map_state == X.IsViewable:
                r = self.geometry(w)
                if r is not None and r.w > 1 and r.h > 1:
                    shown.append(r)
        return shown

    def allowed_actions(self, win):
        atoms = self._property(win, "_NET_WM_ALLOWED_ACTIONS") or []
        return {self.atom_name(a).replace("_NET_WM_ACTION_", "") for a in atoms}

    def window_types(self, win):
        atoms = self._property(win, "_NET_WM_WINDOW_TYPE") or []
        return [self.atom_name(a).replace("_NET_WM_WINDOW_TYPE_", "") for a in atoms]

    def states(self, win):
        atoms = self._property(win, "_NET_WM_STATE") or []
        return {self.atom_name(a).replace("_NET_WM_STATE_", "") for a in atoms}

    def transient_for(self, win):
        ids = self._property(win, "WM_TRANSIENT_FOR")
        return ids[0] if ids else None

    def motif_hints(self, win):
        """(functions, decorations) of _MOTIF_WM_HINTS, each None when not given."""
        v = self._property(win, "_MOTIF_WM_HINTS")
        if not v:
            return None, None
        flags = v[0]
        return (v[1] if flags & 1 else None), (v[2] if flags & 2 else None)

    def size_hints(self, win):
        try:
            return win.get_wm_normal_hints()
        except GONE:
            return None

    def close(self, win):
        """Asks the window manager to close the window, as its close button does."""
        event = protocol.event.ClientMessage(
            window=win, client_type=self.atom("_NET_CLOSE_WINDOW"),
            data=(32, [X.CurrentTime, 2, 0, 0, 0]))
        self.root.send_event(event, event_mask=X.SubstructureRedirectMask |
                             X.SubstructureNotifyMask)
        self.x.flush()
