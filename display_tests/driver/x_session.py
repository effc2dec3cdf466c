"""An X display of a test's own: Xvfb with the openbox window manager.

Xvfb picks a free display number itself (-displayfd), so test processes running side by side
never share a display. When Xvfb cannot start, XSession raises DisplayUnavailable and the
tests are skipped with that message; every other failure to start is a test failure.
"""

import os
import select
import shutil
import subprocess
import tempfile
import time

from Xlib import X, display as xdisplay, error as xerror

from driver.waiting import wait_until

RC_XML = os.path.join(os.path.dirname(os.path.abspath(__file__)), "openbox_rc.xml")
ASAN_SUPPRESSIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                 "asan_suppressions.txt")
START_TIMEOUT = 20.0


class DisplayUnavailable(Exception):
    """Xvfb could not start: there is no display to test on."""


class XSession:
    """Xvfb of width x height x 24 bits and openbox on it. Use as a context manager or call
    close(); logs of both go to log_dir."""

    def __init__(self, log_dir, width=1280, height=1024):
        self.log_dir = log_dir
        self.width, self.height = width, height
        self.runtime_dir = tempfile.mkdtemp(prefix="lumo-x-")
        os.chmod(self.runtime_dir, 0o700)
        self._xvfb = None
        self._wm = None
        self.name = None
        self.x = None
        try:
            self._start_xvfb()
            self._start_window_manager()
        except BaseException:
            self.close()
            raise

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def env(self):
        """The environment of a program on this display: the X platform of the toolkit, not
        the headless one the unit tests use, and a runtime folder of its own."""
        env = dict(os.environ)
        env["DISPLAY"] = self.name
        env["QT_QPA_PLATFORM"] = "xcb"
        env["XDG_RUNTIME_DIR"] = self.runtime_dir
        env.pop("WAYLAND_DISPLAY", None)
        env.pop("SESSION_MANAGER", None)
        if env.get("ASAN_OPTIONS"):  # a sanitizer build (scripts/test --sanitize)
            env["ASAN_OPTIONS"] += ":suppressions=" + ASAN_SUPPRESSIONS
        return env

    def _start_xvfb(self):
        xvfb = shutil.which("Xvfb")
        if not xvfb:
            raise DisplayUnavailable("Xvfb is not installed")
        read_end, write_end = os.pipe()
        log = open(os.path.join(self.log_dir, "xvfb.log"), "wb")
        try:
            self._xvfb = subprocess.Popen(
                [xvfb, "-displayfd", str(write_end), "-screen", "0",
                 "%dx%dx24" % (self.width, self.height), "-nolisten", "tcp", "-noreset",
                 "+extension", "XTEST"],
                pass_fds=(write_end,), stdout=log, stderr=log, stdin=subprocess.DEVNULL)
        except OSError as e:
            os.close(read_end)
            raise DisplayUnavailable("Xvfb could not be run: %s" % e)
        finally:
            os.close(write_end)
            log.close()
        number = b""
        deadline = time.monotonic() + START_TIMEOUT
        while not number.endswith(b"\n"):
            left = deadline - time.monotonic()
            ready, _, _ = select.select([read_end], [], [], max(left, 0))
            if not ready:
                break
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        if not number.strip():
            self._xvfb.kill()
            self._xvfb.wait()
            with open(os.path.join(self.log_dir, "xvfb.log"), errors="replace") as f:
                raise DisplayUnavailable("Xvfb did not start: " + f.read().strip()[-500:])
        self.name = ":" + number.decode().strip()
        self.x = xdisplay.Display(self.name)

    def _start_window_manager(self):
        log = open(os.path.join(self.log_dir, "openbox.log"), "wb")
        env = self.env()
        env["HOME"] = self.runtime_dir  # openbox keeps its session files there
        self._wm = subprocess.Popen(
            ["openbox", "--config-file", RC_XML, "--sm-disable"],
            env=env, stdout=log, stderr=log, stdin=subprocess.DEVNULL)
        log.close()
        wait_until(self._window_manager_ready, START_TIMEOUT, "openbox to manage the screen")

    def _window_manager_ready(self):
        if self._wm.poll() is not None:
            raise AssertionError("openbox ended at start (exit %s)" % self._wm.returncode)
        root = self.x.screen().root
        atom = self.x.intern_atom("_NET_SUPPORTING_WM_CHECK")
        try:
            prop = root.get_full_property(atom, X.AnyPropertyType)
        except xerror.XError:
            return False
        return bool(prop and prop.value)

    def close(self):
        if self.x is not None:
            try:
                self.x.close()
            except Exception:
                pass
            self.x = None
        for proc in (self._wm, self._xvfb):
            if proc is not None and proc.poll() is None:
                proc.terminate()
                try:
                    proc.wait(5)
                except subprocess.TimeoutExpired:
                    proc.kill()
                    proc.wait()
        self._wm = self._xvfb = None
        shutil.rmtree(self.runtime_dir, ignore_errors=True)


class ExistingDisplay:
    """A display that is there already (to watch the tests on): its window manager is used as
    it is, and nothing is started or ended."""

    def __init__(self, name):
        self.name = name
        self.runtime_dir = tempfile.mkdtemp(prefix="lumo-x-")
        os.chmod(self.runtime_dir, 0o700)
        try:
            self.x = xdisplay.Display(name)
        except Exception as e:
            shutil.rmtree(self.runtime_dir, ignore_errors=True)
            raise DisplayUnavailable("the display %s cannot be opened: %s" % (name, e))

    env = XSession.env

    def close(self):
        self.x.close()
        shutil.rmtree(self.runtime_dir, ignore_errors=True)

