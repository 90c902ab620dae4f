"""What a user does with one control and what must follow: one row each. Add a row for a page by
naming the control as a screen reader finds it (role and name, as `dump` prints them)."""

from dataclasses import dataclass, field
from typing import Optional

# Two boards every scenario runs on: the AC'97 family and the HD-audio family.
AC97 = "ac97-m12-ich5"
HD = "hd-m16-intel-e204"
PROFILES = (AC97, HD)

TRAY_KEY = r"Software\Ostrel\AC97 Audio\OSSMTray"


@dataclass
class Row:
    profile: str
    page: Optional[str]  # the menu item to press first; None: the page that opens first
    role: str            # as AT-SPI names it: "push button", "check box", "slider", ...
    name: str
    action: str          # "Press", "Toggle", "Increase", "Decrease"
    states: dict = field(default_factory=dict)  # state -> present afterwards, e.g. {"checked": False}
    before: dict = field(default_factory=dict)  # the same, before the action
    # cvmachine arguments and the start of what it must print afterwards.
    machine: Optional[tuple] = None
    tray: bool = False   # the tray program runs beside it
    why: str = ""


ROWS = [
    Row(HD, "General", "check box", "Sound Manager show on system tray", "Toggle",
        before={"checked": True}, states={"checked": False},
        machine=(("reg", "get", "HKCU", TRAY_KEY, "ShowIcon"), "REG_BINARY 00"), tray=True,
        why="the tray icon is hidden and the choice stored"),
    Row(AC97, "General", "check box", "Sound Manager show on system tray", "Toggle",
        before={"checked": True}, states={"checked": False},
        machine=(("reg", "get", "HKCU", TRAY_KEY, "ShowIcon"), "REG_BINARY 00"), tray=True),
    Row(HD, "General", "check box", "Sound Manager show on system tray", "Toggle",
        states={"showing": False},
        why="without the tray program the switch goes away"),
    Row(HD, None, "check box", "Sound Manager show on system tray", "Toggle",
        before={"checked": True}, states={"checked": False},
        machine=(("reg", "get", "HKCU", TRAY_KEY, "ShowIcon"), "REG_BINARY 00"), tray=True,
        why="the speaker page's box does the same"),
]
