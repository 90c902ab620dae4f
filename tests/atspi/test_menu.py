"""Every menu entry opens its page, on an AC'97 and an HD-audio board; the tree of every page
names every control a user operates."""

import os
import re
import unittest

from atspi_session import Program, describe, role_name, state_names, walk
from harness_case import HarnessCase
from rows import PROFILES

OPERABLE = {"push button", "check box", "radio button", "slider", "menu item", "link",
            "combo box", "toggle button", "spin button", "text", "list", "page tab"}
# An object name the program gave a control ("MenuPanel_Close_epBMPButton"): no words to read.
OBJECT_NAME = re.compile(r"^\w+_\w+$")


def unnamed(acc):
    return acc.name.strip() == "" or OBJECT_NAME.match(acc.name) is not None


class Menu(HarnessCase):
    def test_every_entry_opens_its_page(self):
        for profile in PROFILES:
            with self.subTest(profile=profile), Program(self.desktop, self.build, profile) as p:
                entries = p.find_all("menu item")
                self.assertGreater(len(entries), 2)
                for entry in entries:
                    p.act(entry, "Press")
                    p.wait_state(entry, "checked")
                    # The page is the panel named as its entry, and only it shows.
                    page = p.find("panel", entry.name)
                    others = [e.name for e in entries if e is not entry and
                              "checked" in state_names(e)]
                    self.assertEqual(others, [], f"{entry.name}: other entries checked")
                    self.assertIn("showing", state_names(page))

    def test_tree_of_every_page_names_every_control(self):
        out = os.path.join(self.build, "accessibility", "atspi")
        os.makedirs(out, exist_ok=True)
        for profile in PROFILES:
            with Program(self.desktop, self.build, profile) as p:
                for entry in p.find_all("menu item"):
                    p.act(entry, "Press")
                    p.wait_state(entry, "checked")
                    with open(os.path.join(out, f"{profile}-{entry.name.replace('/', '')}.txt"),
                              "w") as f:
                        f.write(p.dump() + "\n")
                    for acc, _ in walk(p.app):
                        states = state_names(acc)
                        if "showing" not in states:
                            continue
                        with self.subTest(profile=profile, page=entry.name, node=describe(acc)):
                            self.assertNotEqual(role_name(acc), "filler")
                            if role_name(acc) in OPERABLE or "focusable" in states:
                                self.assertFalse(unnamed(acc), "unnamed")


if __name__ == "__main__":
    unittest.main()
