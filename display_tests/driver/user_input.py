"""A user's keyboard and mouse: real X input events through xdotool (XTest), which reach the
program as a person's typing and clicking does. Keys go to the window that has the focus."""

import subprocess


class UserInput:
    def __init__(self, display_name, x):
        self.env = {"DISPLAY": display_name, "PATH": "/usr/bin:/bin"}
        self.root = x.screen().root  # where the pointer is

    def _run(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=30)

    def key(self, *keys):
        """Presses and releases each key in turn; a key is an X key name with modifiers:
        "Tab", "Return", "Escape", "alt+o", "shift+Tab", "Down"."""
        if keys:
            self._run("key", "--delay", 20, *keys)

    def type(self, text):
        """Types text character by character."""
        self._run("type", "--delay", 15, "--", text)

    def move(self, x, y):
        """Moves the pointer and waits until it is there (xdotool's --sync would wait for a
        move that never comes when the pointer is there already)."""
        at = self.root.query_pointer()
        if (at.root_x, at.root_y) != (x, y):
            self._run("mousemove", "--sync", x, y)

    def click(self, x, y, button=1):
        self.move(x, y)
        self._run("click", button)

    def double_click(self, x, y):
        self.move(x, y)
        self._run("click", "--repeat", 2, "--delay", 60, 1)

    def press(self, x, y, button=1):
        self.move(x, y)
        self._run("mousedown", button)

    def release(self, button=1):
        self._run("mouseup", button)

    def drag(self, x0, y0, x1, y1, steps=8, button=1):
        """Presses at (x0, y0), moves to (x1, y1) in steps and releases there."""
        self.press(x0, y0, button)
        for i in range(1, steps + 1):
            self.move(x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps)
        self.release(button)

    def hold(self, key):
        """Presses a key ("shift") and keeps it down until let_go."""
        self._run("keydown", key)

    def let_go(self, key):
        self._run("keyup", key)
