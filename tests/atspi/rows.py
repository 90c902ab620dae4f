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
    action: str          # "Press", "Toggle", "Increase", "Decrease"; "Tab": reached by Tab
    states: dict = field(default_factory=dict)  # state -> present afterwards, e.g. {"checked": False}
    before: dict = field(default_factory=dict)  # the same, before the action
    # cvmachine arguments and the start of what it must print afterwards.
    machine: Optional[tuple] = None
    tray: bool = False   # the tray program runs beside it
    keys: tuple = ()     # keys pressed after the action, where the focus is ("Down", "space")
    # What the user answers next, in order: (role, name, action), each found as it appears
    # (a dialog's button).
    then: tuple = ()
    # The control's name afterwards, where the action changes it (a combo box reads its value).
    renamed: Optional[str] = None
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
    # The speaker page: the mode combo box, reached and turned with the keyboard as a screen
    # reader user does, chooses the next mode and the driver is told of its four channels.
    Row(HD, "Speaker Configuration", "combo box", "2CH Speaker", "Tab", keys=("Down",),
        renamed="4CH Speaker", machine=(("get", "J", "20"), "04 00 00 00"),
        why="choosing a speaker mode"),
    # An effects page: the voice cancellation switch reaches the driver.
    Row(HD, "Sound Effect", "check box", "Voice Cancellation", "Toggle",
        before={"checked": False}, states={"checked": True},
        machine=(("get", "A", "0"), "01 00 00 00"), why="a switch on an effects page"),
    Row(AC97, "Sound Effect", "check box", "Voice Cancellation", "Toggle",
        before={"checked": False}, states={"checked": True},
        machine=(("get", "A", "0"), "01 00 00 00")),
    # Connector sensing: Start, then OK on the warning that comes first; the driver senses every
    # jack and is left again.
    Row(AC97, "Connector Sensing", "check box", "Start", "Toggle",
        then=(("push button", "OK", "Press"),),
        machine=(("get", "G", "10"), "08 08"), why="the jack-sense Start button"),
]
