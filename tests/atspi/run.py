"""Runs one module of the AT-SPI tests (or all of them) under unittest; exits 77, which ctest
reads as skipped, when the machine lacks what they need (scripts/install-deps.sh installs it)."""

import os
import shutil
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))


def missing():
    try:
        import pyatspi  # noqa: F401
    except ImportError:
        return "python3-pyatspi"
    for tool in ("Xvfb", "xdotool", "openbox", "dbus-send"):
        if shutil.which(tool) is None:
            return tool
    if not any(os.path.exists(p) for p in ("/usr/libexec/at-spi-bus-launcher",
                                          "/usr/lib/at-spi2-core/at-spi-bus-launcher")):
        return "at-spi2-core"
    return None


def main():
    lack = missing()
    if lack:
        print(f"skipped: {lack} is not installed")
        return 77
    sys.path.insert(0, HERE)
    names = sys.argv[1:]
    loader = unittest.TestLoader()
    suite = (loader.loadTestsFromNames(names) if names
             else loader.discover(HERE, pattern="test_*.py"))
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    return 0 if result.wasSuccessful() and result.testsRun > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
