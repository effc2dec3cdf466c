"""Where the display tests find the build they test and the source tree it was made from."""

import os

SOURCE_DIR = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
BINARY_DIR = os.environ.get("LUMO_BINARY_DIR") or os.path.join(SOURCE_DIR, "build")
