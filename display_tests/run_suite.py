"""Runs one module of the display tests: python3 run_suite.py MODULE [TEST ...].

Exit status 0 when every test passed, 1 otherwise, and 77 (which CTest reports as skipped)
when no display could be started, with a message saying why."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from driver import case  # noqa: E402

SKIPPED = 77


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    module = argv[1]
    names = [module + "." + t for t in argv[2:]] or [module]
    suite = unittest.defaultTestLoader.loadTestsFromNames(names)
    result = unittest.TextTestRunner(verbosity=2, stream=sys.stdout).run(suite)
    if case.unavailable and not result.failures and not result.errors:
        print("Display tests skipped: Xvfb could not start (%s)" % case.unavailable[0])
        return SKIPPED
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
