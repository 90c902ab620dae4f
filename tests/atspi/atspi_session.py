"""The real program on a virtual X display with the accessibility bus, read and driven as a
screen reader does (AT-SPI through pyatspi)."""

import os
import shutil
import signal
import subprocess
import tempfile
import time

import pyatspi

# Polling limits: generous, so a loaded machine only makes a run slower, never red.
START_LIMIT = 60.0
FIND_LIMIT = 20.0


def _wait(what, check, limit):
    end = time.monotonic() + limit
    while True:
        result = check()
        if result:
            return result
        if time.monotonic() > end:
            raise TimeoutError(what)
        time.sleep(0.05)


def state_names(acc):
    """The states of a node as AT-SPI names them ("checked", "focused", "showing"...)."""
    return {pyatspi.stateToString(s) for s in acc.getState().getStates()}


def role_name(acc):
    return acc.getRoleName()


def walk(acc, depth=0):
    """Every node under acc, depth first, with its depth."""
    if acc is None:
        return
    yield acc, depth
    for i in range(acc.childCount):
        try:
            child = acc.getChildAtIndex(i)
        except Exception:  # a node that went away while walking
            continue
        yield from walk(child, depth + 1)


def action_names(acc):
    try:
        action = acc.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def describe(acc):
    states = state_names(acc)
    shown = sorted(s for s in states if s in ("focusable", "focused", "checked", "checkable",
                                              "sensitive", "showing"))
    line = f'{role_name(acc)} "{acc.name}" [{", ".join(shown)}]'
    try:
        value = acc.queryValue()
        line += f" value {value.currentValue:g} of {value.minimumValue:g}..{value.maximumValue:g}"
    except NotImplementedError:
        pass
    actions = [a for a in action_names(acc) if a != "SetFocus"]
    if actions:
        line += " actions: " + ", ".join(actions)
    return line


class Desktop:
    """Xvfb on a display number it picks itself, the session's accessibility bus, and the
    folder everything temporary goes in. Use as a context manager."""

    def __init__(self, accessibility=True, window_manager=True):
        self.folder = tempfile.mkdtemp(prefix="atspi-")
        self.processes = []
        self.display = None
        self.accessibility = accessibility
        self.window_manager = window_manager
        self.bus = None

    def __enter__(self):
        try:
            return self._start()
        except BaseException:
            self.__exit__(None, None, None)
            raise

    def _start(self):
        self.display = self._start_server()
        os.environ["DISPLAY"] = self.display
        if self.window_manager:
            # New windows get the keyboard focus, as on a desktop.
            started = os.path.join(self.folder, "wm-started")
            self.processes.append(subprocess.Popen(
                ["openbox", "--startup", f"touch {started}"],
                env=dict(os.environ, HOME=self.folder), stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL))
            _wait("the window manager", lambda: os.path.exists(started), START_LIMIT)
        if not self.accessibility:
            return self
        launcher = next((p for p in ("/usr/libexec/at-spi-bus-launcher",
                                     "/usr/lib/at-spi2-core/at-spi-bus-launcher")
                         if os.path.exists(p)), None)
        if launcher is None:
            raise RuntimeError("at-spi-bus-launcher is missing (scripts/install-deps.sh)")
        # In a session of its own, so that stopping it takes its bus daemon along.
        self.bus = subprocess.Popen([launcher, "--launch-immediately"], start_new_session=True,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(self.bus)
        _wait("the accessibility bus", self._bus_answers, START_LIMIT)
        return self

    def stop_accessibility_bus(self):
        """The accessibility bus dies: its launcher and the bus daemon it started."""
        os.killpg(self.bus.pid, signal.SIGKILL)
        self.bus.wait()

    def _start_server(self):
        # Numbers well away from the low ones other sessions on this machine take first: a
        # client tries the abstract socket of a number before its file, and those are shared.
        base = 100 + os.getpid() % 700
        for number in range(base, base + 40):
            if os.path.exists(f"/tmp/.X{number}-lock"):
                continue
            read_end, write_end = os.pipe()
            log = open(os.path.join(self.folder, "xvfb.log"), "w")
            server = subprocess.Popen(
                ["Xvfb", f":{number}", "-displayfd", str(write_end), "-screen", "0",
                 "1280x1024x24", "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,), stderr=log)
            os.close(write_end)
            with os.fdopen(read_end) as f:
                ready = f.readline().strip()
            display = f":{number}"
            answers = ready and subprocess.run(
                ["xdotool", "getdisplaygeometry"], env=dict(os.environ, DISPLAY=display),
                capture_output=True).returncode == 0
            if answers:
                self.processes.append(server)
                return display
            server.kill()
            server.wait()
        raise RuntimeError("no virtual display could be started")

    @staticmethod
    def _bus_answers():
        # Asked for its address before the launcher owns its name, the session bus would start a
        # second launcher, whose address on the display's root window then outlives it.
        r = subprocess.run(["dbus-send", "--session", "--print-reply",
                            "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                            "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"],
                           capture_output=True, text=True)
        return r.returncode == 0 and "boolean true" in r.stdout

    def __exit__(self, *exc):
        for p in reversed(self.processes):
            if p.poll() is None:
                if p is self.bus:
                    os.killpg(p.pid, signal.SIGTERM)
                else:
                    p.terminate()
                try:
                    p.wait(10)
                except subprocess.TimeoutExpired:
                    p.kill()
        shutil.rmtree(self.folder, ignore_errors=True)


class Program:
    """ossndmgr on a fresh machine of one profile. Use as a context manager."""

    def __init__(self, desktop, build, profile, tray=False, before_start=None):
        self.desktop = desktop
        self.build = build
        self.profile = profile
        self.root = os.path.join(desktop.folder, profile)
        self.tray = tray
        self.before_start = before_start
        self.processes = []
        self.app = None
        self.program = None
        self.env = dict(os.environ, CORVANE_ROOT=self.root, QT_QPA_PLATFORM="xcb",
                        QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", DISPLAY=desktop.display)

    def bin(self, name):
        return os.path.join(self.build, "bin", name)

    def cvmachine(self, *args):
        r = subprocess.run([self.bin("cvmachine"), *args, "--root", self.root],
                           capture_output=True, text=True, env=self.env)
        return r.returncode, r.stdout.strip()

    def __enter__(self):
        try:
            return self._start()
        except BaseException:
            self.__exit__(None, None, None)
            raise

    def _start(self):
        code, out = self.cvmachine("create", self.profile)
        if code != 0:
            raise RuntimeError(f"cvmachine create {self.profile}: {out}")
        if self.before_start:
            self.before_start(self)
        if self.tray:
            self.processes.append(subprocess.Popen([self.bin("corvane-tray")], env=self.env,
                                                   stdout=subprocess.DEVNULL))
        self.program = subprocess.Popen([self.bin("ossndmgr")], env=self.env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.processes.append(self.program)
        if self.desktop.accessibility:
            self.app = _wait("the program on the accessibility bus", self._find_app,
                             START_LIMIT)
        _wait("the program's window", self.window_shown, START_LIMIT)
        return self

    def window_shown(self):
        """The program's main window is mapped on the display."""
        if self.program.poll() is not None:
            raise RuntimeError("the program ended: " + self.program.stderr.read().decode())
        r = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                            str(self.program.pid)], capture_output=True, text=True,
                           env=self.env)
        return r.returncode == 0 and r.stdout.strip() != ""

    def post(self, message, wparam=0, lparam=0):
        """A window message to the program's main window, as another program sends it."""
        r = subprocess.run([self.bin("cvmachine"), "post", "TControlCenterForm", str(message),
                            str(wparam), str(lparam)], capture_output=True, text=True,
                           env=self.env)
        return r.returncode == 0

    def wait_exit(self, limit=START_LIMIT):
        return self.program.wait(limit)

    def key(self, name):
        """A key pressed and released on the keyboard ("Tab", "Return", "g", "alt+1"), into
        the window that has the keyboard focus."""
        subprocess.run(["xdotool", "key", "--clearmodifiers", name], env=self.env, check=True)

    def focus_by_tab(self, acc, limit=60):
        """Tab until the control has the keyboard focus, as a keyboard user reaches it."""
        for _ in range(limit):
            if "focused" in state_names(acc):
                return True
            self.key("Tab")
            time.sleep(0.05)
        return "focused" in state_names(acc)

    def _find_app(self):
        if self.program.poll() is not None:
            log = os.path.join(self.desktop.folder, "xvfb.log")
            raise RuntimeError("the program ended: " + self.program.stderr.read().decode() +
                               "\nXvfb: " + open(log).read())
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == self.program.pid and \
                        app.childCount > 0:
                    return app
            except Exception:
                continue
        return None

    def __exit__(self, *exc):
        for p in reversed(self.processes):
            if p.poll() is None:
                p.send_signal(signal.SIGTERM)
                try:
                    p.wait(10)
                except subprocess.TimeoutExpired:
                    p.kill()

    def running(self):
        return self.program.poll() is None

    # Finding, reading and acting.
    def nodes(self):
        return [acc for acc, _ in walk(self.app)]

    def find_all(self, role, name=None, showing=True):
        found = []
        for acc in self.nodes():
            if role_name(acc) != role or (name is not None and acc.name != name):
                continue
            if showing and "showing" not in state_names(acc):
                continue
            found.append(acc)
        return found

    def find(self, role, name, showing=True, limit=FIND_LIMIT):
        return _wait(f"{role} {name!r}",
                     lambda: next(iter(self.find_all(role, name, showing)), None), limit)

    def act(self, acc, action):
        names = action_names(acc)
        if action not in names:
            raise AssertionError(f'{describe(acc)} has no action "{action}"')
        acc.queryAction().doAction(names.index(action))

    def wait_state(self, acc, state, present=True, limit=FIND_LIMIT):
        return _wait(f"{describe(acc)} {'with' if present else 'without'} {state}",
                     lambda: (state in state_names(acc)) == present, limit)

    def dump(self):
        return "\n".join("  " * d + describe(acc) for acc, d in walk(self.app))
