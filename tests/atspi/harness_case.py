"""The test case base: one virtual desktop with the accessibility bus per test class."""

import os
import time
import unittest

from atspi_session import Desktop

BUILD = os.environ.get("CORVANE_BUILD_DIR") or os.path.join(
    os.path.dirname(__file__), "..", "..", "build")


class HarnessCase(unittest.TestCase):
    accessibility = True

    @classmethod
    def setUpClass(cls):
        cls.build = os.path.abspath(BUILD)
        cls.desktop = Desktop(accessibility=cls.accessibility).__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.desktop.__exit__(None, None, None)

    @staticmethod
    def wait_for(check, limit=20.0):
        end = time.monotonic() + limit
        while not check():
            if time.monotonic() > end:
                return False
            time.sleep(0.05)
        return True
