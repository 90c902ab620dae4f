"""Without an accessibility bus, or when it dies, the program runs on as before."""

import time
import unittest

from atspi_session import Program
from harness_case import HarnessCase
from rows import HD

WM_CLOSE = 0x10


class NoBus(HarnessCase):
    accessibility = False

    def test_starts_and_answers_without_the_bus(self):
        with Program(self.desktop, self.build, HD) as p:
            self.assertTrue(p.window_shown())
            self.assertTrue(p.post(WM_CLOSE))
            self.assertEqual(p.wait_exit(), 0)


class BusDies(HarnessCase):
    def test_runs_on_when_the_bus_dies(self):
        with Program(self.desktop, self.build, HD) as p:
            p.act(p.find("menu item", "General"), "Press")
            self.desktop.stop_accessibility_bus()
            time.sleep(1)  # what it would do with the bus gone, it has done by now
            self.assertTrue(p.running())
            self.assertTrue(p.window_shown())
            self.assertTrue(p.post(WM_CLOSE))
            self.assertEqual(p.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
