"""Each row of rows.py on the real program."""

import unittest

from atspi_session import Desktop, Program, state_names, describe
from harness_case import HarnessCase
from rows import ROWS


class Rows(HarnessCase):
    def test_rows(self):
        for row in ROWS:
            with self.subTest(profile=row.profile, name=row.name, why=row.why):
                with Program(self.desktop, self.build, row.profile, tray=row.tray) as p:
                    if row.page:
                        p.act(p.find("menu item", row.page), "Press")
                    control = p.find(row.role, row.name)
                    for state, present in row.before.items():
                        self.assertEqual(state in state_names(control), present,
                                         f"before: {describe(control)}")
                    if row.action == "Tab":
                        self.assertTrue(p.focus_by_tab(control), describe(control))
                    else:
                        p.act(control, row.action)
                    for key in row.keys:
                        p.key(key)
                    for role, name, action in row.then:
                        p.act(p.find(role, name), action)
                    if row.renamed is not None:
                        self.assertTrue(self.wait_for(lambda: control.name == row.renamed),
                                        f"renamed: {describe(control)}")
                    for state, present in row.states.items():
                        p.wait_state(control, state, present)
                    if row.machine:
                        args, expected = row.machine
                        self.assertTrue(self.wait_for(
                            lambda: p.cvmachine(*args)[1].startswith(expected)),
                            f"cvmachine {' '.join(args)}: {p.cvmachine(*args)[1]!r}")


if __name__ == "__main__":
    unittest.main()
