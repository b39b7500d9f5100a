"""A throw-away X session for checks on real windows.

Starts Xvfb on a free display (1024x768x24 at 96 dpi unless told otherwise) and a session bus of
its own, with openbox as the window manager, so that windows get frames and are activated as on
a desktop; then starts a program in it, finds its window, takes screenshots and sends X events
with xdotool. Everything it started is stopped again when the session ends, also after a failure.

    with XSession() as session:
        session.start("build/app/trilines")
        window = session.wait_for_window("Create a triangle from 3 line segments")
        shot = session.screenshot("shot.png")   # a PIL image of the whole screen

openbox reads its settings from the session's private rc.xml, made from the system's with the
changes a session asks for: XSession(openbox={"focus/focusNew": "no"}) leaves new windows
unfocused; openbox_rules='<application name="trilines"><iconic>yes</iconic></application>' maps
a program's windows so; configure_openbox changes either later. Another window manager runs
instead where one is named: XSession(window_manager=["icewm"]), and the desktop's services it
needs before it: services={"org.kde.kglobalaccel": [COMMAND]} starts each and waits for it to take
its name on the session bus. XSession(late_frame={"after_map": 0.3})
has the window manager's word on a window's frame reach it 0.3 s after it was mapped, and
late_frame={"busy": 0.6} has the window manager hear of its request for the frame 0.6 s late.
"""

import os
import re
import select
import shutil
import signal
import subprocess
import tempfile
import xml.etree.ElementTree as ElementTree

from PIL import Image

from .late_frame_proxy import LateFrameProxy
from .waiting import WaitTimeout, XSessionError, wait_until


OPENBOX_RC = "/etc/xdg/openbox/rc.xml"
OPENBOX_NAMESPACE = "http://openbox.org/3.4/rc"


class XSession:
    def __init__(
        self,
        width=1024,
        height=768,
        depth=24,
        dpi=96,
        timeout=20,
        openbox=None,
        openbox_rules="",
        window_manager=None,
        services=None,
        late_frame=None,
    ):
        self.width, self.height, self.depth, self.dpi = width, height, depth, dpi
        self.timeout = timeout
        self.openbox, self.openbox_rules = dict(openbox or {}), openbox_rules
        self.window_manager = window_manager
        self.services = dict(services or {})
        self.late_frame = late_frame
        self.late_frame_proxy = None
        self.display = None
        self.bus = None
        self.program = None
        self._processes = []
        self._home = None

    # Session -----------------------------------------------------------------------------

    def __enter__(self):
        self._home = tempfile.mkdtemp(prefix="xsession-")
        os.chmod(self._home, 0o700)
        # A session that fails to start is never left by `with`: what it started ends here.
        try:
            self._start_server()
            # A desktop's programs expect a session bus: without one, Qt asks in vain for the
            # desktop's portal, and window managers keep their settings there.
            if not self.bus:
                self._start_bus()
            for name, command in self.services.items():
                self._start_service(name, command)
            self._start_window_manager()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    @classmethod
    def for_test(cls, test_case, **settings):
        """A started session that ends with the unittest test case it serves."""
        session = cls(**settings)
        test_case.addCleanup(session.close)
        session.__enter__()
        return session

    @property
    def home(self):
        """The private home folder of the session's programs."""
        return self._home

    def close(self):
        for process in reversed(self._processes):
            if process.poll() is None:
                self._stop(process)
            for stream in (process.stdin, process.stdout, process.stderr):
                if stream:
                    stream.close()
        self._processes.clear()
        if self.late_frame_proxy:
            self.late_frame_proxy.close()
            self.late_frame_proxy = None
        if self._home:
            shutil.rmtree(self._home, ignore_errors=True)
            self._home = None

    @staticmethod
    def _stop(process):
        # A process that leads a group of its own (the bus) ends with all it started.
        leads_group = os.getpgid(process.pid) == process.pid

        def send(number):
            if leads_group:
                os.killpg(process.pid, number)
            else:
                process.send_signal(number)

        send(signal.SIGTERM)
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            send(signal.SIGKILL)
            process.wait()

    def env(self, **extra):
        """The environment for programs in the session: only the display, the session's bus, a
        private home and runtime directory, and no scaling or style settings from outside."""
        env = self._private_env()
        env.update(DISPLAY=self.display, QT_QPA_PLATFORM="xcb", DBUS_SESSION_BUS_ADDRESS=self.bus)
        env.update(extra)
        return env

    def _private_env(self):
        """The caller's environment less all that ties a program to the caller's desktop (its
        display, Wayland socket, session bus, Qt settings and XDG folders), with the session's
        home as the home, runtime and settings folders."""
        env = {
            k: v
            for k, v in os.environ.items()
            if not k.startswith(("QT_", "XDG_", "WAYLAND_", "DBUS_SESSION")) and k != "DISPLAY"
        }
        env.update(
            HOME=self._home,
            XDG_RUNTIME_DIR=self._home,
            XDG_CONFIG_HOME=os.path.join(self._home, "config"),
        )
        return env

    def _start_server(self):
        read_end, write_end = os.pipe()
        server = subprocess.Popen(
            [
                "Xvfb",
                "-displayfd",
                str(write_end),
                "-screen",
                "0",
                f"{self.width}x{self.height}x{self.depth}",
                "-dpi",
                str(self.dpi),
                "-nolisten",
                "tcp",
                "-noreset",
            ],
            pass_fds=(write_end,),
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        self._processes.append(server)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb", buffering=0) as pipe:

            def reported():
                nonlocal number
                if server.poll() is not None:
                    raise XSessionError("Xvfb did not start")
                if select.select([pipe], [], [], 0.05)[0]:
                    chunk = pipe.read(16)
                    if not chunk:
                        raise XSessionError("Xvfb did not report its display")
                    number += chunk
                return number.endswith(b"\n")

            wait_until(reported, self.timeout, "Xvfb did not start", every=0)
        self.display = ":" + number.decode().strip()

    def _start_bus(self):
        # In a process group of its own, so that the services it starts on demand end with it.
        # It tells its address once it listens.
        read_end, write_end = os.pipe()
        bus = subprocess.Popen(
            [
                "dbus-daemon",
                "--session",
                "--nofork",
                f"--print-address={write_end}",
                f"--address=unix:path={os.path.join(self._home, 'bus')}",
            ],
            env=self._private_env(),
            pass_fds=(write_end,),
            start_new_session=True,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        self._processes.append(bus)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            self.bus = pipe.readline().strip()
        if not self.bus:
            raise XSessionError(f"dbus-daemon did not start (status {bus.poll()})")

    def _bus_name_owned(self, name):
        """Whether a program owns `name` on the session bus."""
        out = self.run(
            "gdbus",
            "call",
            "--session",
            "--dest",
            "org.freedesktop.DBus",
            "--object-path",
            "/org/freedesktop/DBus",
            "--method",
            "org.freedesktop.DBus.NameHasOwner",
            name,
        )
        return out.strip() == "(true,)"

    def _start_service(self, name, command):
        log = os.path.join(self._home, f"{name}.log")
        with open(log, "wb") as output:
            service = self.start_process(command, stdout=output, stderr=subprocess.STDOUT)
        self.wait_until(
            lambda: service.poll() is not None or self._bus_name_owned(name),
            f"{command[0]} did not take {name} on the session bus",
        )
        if service.poll() is not None:
            with open(log, errors="replace") as output:
                said = output.read().strip()
            raise XSessionError(
                f"{command[0]} ended with status {service.returncode} before it took "
                f"{name} on the session bus: {said}"
            )

    def configure_openbox(self, settings=None, rules=None):
        """Writes the session's rc.xml: the system's, with `settings` ({"focus/focusNew": "no"},
        paths below the root) on top of those the session has, and the per-program `rules` in place
        of its own. A running openbox reads it again before this returns."""
        self.openbox.update(settings or {})
        if rules is not None:
            self.openbox_rules = rules
        ElementTree.register_namespace("", OPENBOX_NAMESPACE)
        tree = ElementTree.parse(OPENBOX_RC)
        for path, value in self.openbox.items():
            element = tree.getroot().find(
                "/".join(f"{{{OPENBOX_NAMESPACE}}}{part}" for part in path.split("/"))
            )
            if element is None:
                raise XSessionError(f"openbox has no setting {path}")
            element.text = value
        if self.openbox_rules:
            applications = tree.getroot().find(f"{{{OPENBOX_NAMESPACE}}}applications")
            wrapped = (
                f'<applications xmlns="{OPENBOX_NAMESPACE}">{self.openbox_rules}</applications>'
            )
            applications.extend(ElementTree.fromstring(wrapped))
        folder = os.path.join(self._home, "config", "openbox")
        os.makedirs(folder, exist_ok=True)
        tree.write(os.path.join(folder, "rc.xml"), encoding="utf-8", xml_declaration=True)
        if self.display and any(
            p.args[0] == "openbox" and p.poll() is None for p in self._processes
        ):
            # openbox names its theme on the root window each time it has read its settings.
            self.run("xprop", "-root", "-remove", "_OB_THEME")
            self.run("openbox", "--reconfigure")
            self.wait_until(
                lambda: "=" in self.run("xprop", "-root", "_OB_THEME", check=False),
                "openbox did not read its settings again",
            )

    def _start_window_manager(self):
        command = self.window_manager
        ready = os.path.join(self._home, "openbox-ready")
        if not command:
            if self.openbox or self.openbox_rules:
                self.configure_openbox()
            # openbox runs its startup command once it manages windows, some time after it has
            # announced itself: a window mapped before may be lost while openbox is busy.
            command = ["openbox", "--sm-disable", "--startup", f"touch {ready}"]
        env = self.env()
        if self.late_frame:
            self.late_frame_proxy = LateFrameProxy(self.display, **self.late_frame)
            env["DISPLAY"] = self.late_frame_proxy.display
        manager = subprocess.Popen(
            command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL
        )
        self._processes.append(manager)
        self.wait_until(
            lambda: "window id"
            in self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False)
            and (self.window_manager or os.path.exists(ready)),
            f"{command[0]} did not start",
        )

    # Programs and windows ----------------------------------------------------------------

    def start(self, *command, **extra_env):
        self.program = self.start_process(
            list(command), stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, **extra_env
        )
        return self.program

    def start_process(
        self, command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, text=False, **extra_env
    ):
        """Starts a helper in the session (a screen reader, say); it ends with the session."""
        process = subprocess.Popen(
            command, env=self.env(**extra_env), stdout=stdout, stderr=stderr, text=text
        )
        self._processes.append(process)
        return process

    def press_until_ended(self, program, press, every=2, timeout=None):
        """Calls press() now and again every `every` seconds until `program` ends, for at most
        `timeout` seconds (the session's unless told): a key that comes while a new window is still
        settling may be lost. How many times it pressed."""
        presses = 0

        def ended():
            nonlocal presses
            if program.poll() is not None:
                return True
            press()
            presses += 1
            try:
                program.wait(timeout=every)
            except subprocess.TimeoutExpired:
                return False
            return True

        try:
            wait_until(ended, timeout or self.timeout, "the program did not end", every=0)
        except WaitTimeout:
            pass  # the caller tells what a program that is still running means to it
        return presses

    def run(self, *command, check=True):
        result = subprocess.run(
            list(command), env=self.env(), capture_output=True, text=True, timeout=self.timeout
        )
        if check and result.returncode != 0:
            raise XSessionError(f"{command[0]} failed: {result.stderr.strip()}")
        return result.stdout

    def xdotool(self, *args):
        return self.run("xdotool", *map(str, args))

    def wait_for_window(self, title):
        """The id of the first visible window whose title is exactly `title`."""
        pattern = "^" + re.escape(title) + "$"
        try:
            return self.search_until_found("--onlyvisible", "--name", pattern)
        except subprocess.TimeoutExpired:
            raise XSessionError(
                f"no window titled {title!r} appeared ({self._whereabouts(pattern)})"
            ) from None

    def search_until_found(self, *criteria):
        """The id of the first window that xdotool's search finds by `criteria`, once there is
        one; subprocess.TimeoutExpired where none comes. A window that goes while xdotool looks at
        it (a frame a window manager makes only to measure it) stops the search with BadWindow:
        the search begins again, as long as a search may take."""
        gone = None

        def found():
            nonlocal gone
            try:
                return int(self.run("xdotool", "search", "--sync", *criteria).split()[0])
            except XSessionError as error:
                if "BadWindow" not in str(error):
                    raise
                gone = error
                return None

        return wait_until(found, self.timeout, lambda: str(gone), every=0)

    def _whereabouts(self, pattern):
        """What became of a window that did not appear, and of the programs around it."""
        found = self.run("xdotool", "search", "--name", pattern, check=False).split()
        states = [self.map_state(w) for w in found]
        ended = [
            f"{p.args[0]} ended with status {p.returncode}"
            for p in self._processes
            if p.poll() is not None
        ]
        return "; ".join([f"windows of that title: {states}", *ended])

    def window_title(self, window):
        out = self.run("xprop", "-id", str(window), "_NET_WM_NAME")
        match = re.search(r'= "(.*)"$', out.strip())
        return match.group(1) if match else None

    def client_rect(self, window):
        """(left, top, width, height) of the window's client area on the screen."""
        info = self.run("xwininfo", "-id", str(window))

        def value(name):
            return int(re.search(name + r":\s+(-?\d+)", info).group(1))

        return (
            value("Absolute upper-left X"),
            value("Absolute upper-left Y"),
            value("Width"),
            value("Height"),
        )

    def frame_extents(self, window):
        """(left, right, top, bottom) of the window manager's frame around the window."""
        out = self.run("xprop", "-id", str(window), "_NET_FRAME_EXTENTS")
        numbers = re.findall(r"\d+", out.split("=", 1)[1]) if "=" in out else []
        if len(numbers) != 4:
            raise XSessionError("the window manager reports no frame extents")
        return tuple(int(n) for n in numbers)

    def frame_rect(self, window):
        left, top, width, height = self.client_rect(window)
        f_left, f_right, f_top, f_bottom = self.frame_extents(window)
        return (left - f_left, top - f_top, width + f_left + f_right, height + f_top + f_bottom)

    def set_resources(self, text):
        """Sets the X resources of the screen (as xrdb would), for programs started afterwards;
        for example "Xft.dpi:\t120" (Qt reads a tab after the colon)."""
        self.run(
            "xprop",
            "-root",
            "-format",
            "RESOURCE_MANAGER",
            "8s",
            "-set",
            "RESOURCE_MANAGER",
            text.rstrip("\n") + "\n",
        )

    def toplevel(self, window):
        """The window manager's frame around `window`: its ancestor right below the root."""
        while True:
            tree = self.run("xwininfo", "-tree", "-id", str(window))
            root = int(re.search(r"Root window id: (0x[0-9a-f]+)", tree).group(1), 16)
            parent = int(re.search(r"Parent window id: (0x[0-9a-f]+)", tree).group(1), 16)
            if parent == root:
                return window
            window = parent

    def pointer(self):
        """(x, y, window) of the pointer: the window is the top-level one beneath it (a frame,
        for a managed window)."""
        out = self.run("xdotool", "getmouselocation", "--shell")

        def value(name):
            return int(re.search(f"^{name}=(\\d+)$", out, re.M).group(1))

        return value("X"), value("Y"), value("WINDOW")

    def click(self, window, x, y, button=1):
        """Clicks at (x, y) of the window's client area. Right after a restore the window manager
        may not have put the window on screen yet, and a click would go to whatever lies beneath:
        the pointer is moved there until the window is under it."""
        frame = self.toplevel(window)

        def pointer_over_window():
            left, top, _, _ = self.client_rect(window)
            at_x, at_y, under = self.pointer()
            if (at_x, at_y) == (left + x, top + y):
                return under == frame
            # Waits for the pointer to move, so never asks for the place it is at already.
            self.xdotool("mousemove", "--sync", left + x, top + y)
            return False

        self.wait_until(pointer_over_window, f"window {window} never came under the pointer")
        self.xdotool("click", button)

    def leave_ownerless(self, selection):
        """Leaves `selection` ("clipboard" or "primary") without an owner, as after the program
        that copied has quit: an xclip takes it over and is killed."""
        owner = self.own_selection(selection, "soon gone")
        owner.kill()
        owner.wait()
        self.wait_until(
            lambda: self.selection_text(selection) is None,
            f"the {selection} selection kept an owner",
        )

    def own_selection(self, selection, text):
        """An xclip that owns `selection` and offers `text` until it is ended."""
        owner = subprocess.Popen(
            ["xclip", "-quiet", "-selection", selection, "-i"],
            env=self.env(),
            stdin=subprocess.PIPE,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        self._processes.append(owner)
        owner.stdin.write(text.encode())
        owner.stdin.close()
        self.wait_until(
            lambda: self.selection_text(selection) == text,
            f"xclip never owned the {selection} selection",
        )
        return owner

    def selection_text(self, selection):
        """What the owner of `selection` offers as text, or None when it has no owner."""
        result = subprocess.run(
            ["xclip", "-o", "-selection", selection],
            env=self.env(),
            capture_output=True,
            text=True,
            timeout=self.timeout,
        )
        return result.stdout if result.returncode == 0 else None

    def map_state(self, window):
        """IsViewable, IsUnviewable or IsUnMapped, as xwininfo tells the window's map state; None
        once the window is gone."""
        state = re.search(
            r"Map State: (\w+)", self.run("xwininfo", "-id", str(window), check=False)
        )
        return state.group(1) if state else None

    def window_state(self, window):
        """The window's _NET_WM_STATE as xprop tells it, or an empty text."""
        return self.run("xprop", "-id", str(window), "_NET_WM_STATE", check=False)

    def managed_windows(self):
        """The windows the window manager manages, as it lists them for taskbars
        (_NET_CLIENT_LIST on the root window)."""
        out = self.run("xprop", "-root", "_NET_CLIENT_LIST", check=False)
        return [int(window, 16) for window in re.findall(r"0x[0-9a-f]+", out)]

    def wait_for_state(self, window, state, message):
        """Waits until the window manager manages `window` in `state` (an atom of _NET_WM_STATE,
        "_NET_WM_STATE_HIDDEN" say). openbox writes a window's state from its rules already when
        it measures the frame of a window not yet mapped: the window is in that state, and a
        restore reaches it, only once openbox manages it."""
        self.wait_until(
            lambda: window in self.managed_windows() and state in self.window_state(window), message
        )

    def active_window(self):
        """The active window, or None while there is none (as for a moment while one is
        restored)."""
        out = self.run("xdotool", "getactivewindow", check=False)
        return int(out.split()[0]) if out.split() else None

    def screenshot(self, path):
        self.run("/usr/bin/import", "-window", "root", path)
        return Image.open(path).convert("RGB")

    def window_picture(self, window, path):
        """The window's own contents, as it painted them, whatever a compositing window manager
        shows of them on the screen."""
        self.run("/usr/bin/import", "-window", str(window), path)
        return Image.open(path).convert("RGB")

    def wait_until(self, condition, message, timeout=None):
        """wait_until with the session's time limit unless told."""
        return wait_until(condition, timeout or self.timeout, message)
