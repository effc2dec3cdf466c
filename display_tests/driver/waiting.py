"""Waiting for a condition, never for a time: every wait polls what the user could see or
read (a window, a file, pixels) and fails the test when its time runs out."""

import os
import time

# Time a condition gets before the test fails. Generous, as a loaded two-core machine may be
# slow; it is only ever used up when something is wrong. LUMO_DISPLAY_TIMEOUT scales it.
DEFAULT_TIMEOUT = 20.0 * float(os.environ.get("LUMO_DISPLAY_TIMEOUT", "1"))


class WaitTimeout(AssertionError):
    pass


def wait_until(condition, timeout=None, what="a condition"):
    """Calls condition() until it returns something true and returns that; raises WaitTimeout
    naming `what` when timeout seconds pass first."""
    timeout = DEFAULT_TIMEOUT if timeout is None else timeout
    deadline = time.monotonic() + timeout
    pause = 0.005
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise WaitTimeout("waited %.0f s for %s" % (timeout, what))
        time.sleep(pause)
        pause = min(pause * 1.5, 0.05)


def wait_for_file(path, complete=None, timeout=None):
    """Waits until path exists and, given complete, until complete(path) says its content is
    whole (a reader that parses it, say); returns path."""

    def ready():
        if not os.path.isfile(path):
            return False
        try:
            return complete is None or complete(path)
        except (OSError, ValueError):
            return False

    wait_until(ready, timeout, "the file %s" % path)
    return path
