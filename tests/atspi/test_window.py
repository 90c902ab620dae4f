"""The window's own controls: the language combo box renames the menu and the controls read by
their description, the window buttons."""

import os
import subprocess
import time
import unittest

from atspi_session import Program, describe
from harness_case import HarnessCase
from rows import HD

# A second language file: the captions a German user reads.
GERMAN = """[General]
Title=Allgemein
[Effect]
Title=Klangeffekt
Loudness=Lautheit
[Accessible]
Minimize=Minimieren
Close=Schliessen
"""


def install_german(program):
    _, temp = program.cvmachine("path", "temp")
    with open(os.path.join(temp, "German.bin"), "w") as f:
        f.write(GERMAN)


class Window(HarnessCase):
    def test_language_combo_renames_the_menu(self):
        with Program(self.desktop, self.build, HD, before_start=install_german) as p:
            p.act(p.find("menu item", "General"), "Press")
            combo = p.find("combo box", "Auto")
            self.assertTrue(p.focus_by_tab(combo), describe(combo))
            p.key("g")  # the first language starting with G
            p.find("combo box", "German")
            p.find("menu item", "Allgemein")
            p.find("menu item", "Klangeffekt")
            p.find("push button", "Minimieren")
            self.assertEqual(p.find_all("menu item", "General"), [])
            # A control without a caption of its own is read in the chosen language too.
            p.act(p.find("menu item", "Klangeffekt"), "Press")
            p.find("check box", "Lautheit")

    def test_enter_on_a_focused_entry_opens_its_page(self):
        with Program(self.desktop, self.build, HD) as p:
            entry = p.find("menu item", "General")
            self.assertTrue(p.focus_by_tab(entry))
            p.key("Return")
            p.wait_state(entry, "checked")
            p.find("panel", "General")

    def test_minimize_hides_the_window(self):
        with Program(self.desktop, self.build, HD) as p:
            p.act(p.find("push button", "Minimize"), "Press")
            self.assertTrue(self.wait_for(lambda: not p.window_shown()))
            self.assertTrue(p.running())

    def test_close_ends_the_program(self):
        with Program(self.desktop, self.build, HD) as p:
            p.act(p.find("push button", "Close"), "Press")
            self.assertEqual(p.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
