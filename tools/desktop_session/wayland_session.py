"""A throw-away Wayland desktop for checks on real windows: GNOME's compositor (mutter, headless,
with Xwayland as on a GNOME desktop or without it) or weston's headless one, on a private session
bus.

Programs started in it find what a Wayland desktop gives them: WAYLAND_DISPLAY, a private runtime
directory, the session bus (where the accessibility bus is started on demand) and, with Xwayland,
an X display, where xdotool and xprop reach X windows as in an XSession. With accessibility
enabled, programs started afterwards offer their accessibility tree on the session bus, which is
where a Wayland window is seen from outside.

    with WaylandSession("mutter") as session:
        session.enable_accessibility()
        session.start("build/app/trilines")
"""

import os
import signal
import subprocess

from .xsession import XSession, XSessionError

SOCKET = "wayland-0"
X11_SOCKETS = "/tmp/.X11-unix"

# Run in the compositor's session: writes the session's addresses into a file, whole at once.
REPORT_ADDRESSES = (
    'printf "%s\\n" "$DISPLAY" "$XAUTHORITY" "$DBUS_SESSION_BUS_ADDRESS" > "{file}.new" && '
    'mv "{file}.new" "{file}"'
)


class WaylandSession(XSession):
    def __init__(self, compositor="mutter", xwayland=True, width=1024, height=768, timeout=20):
        super().__init__(width=width, height=height, timeout=timeout)
        self.compositor, self.xwayland = compositor, xwayland and compositor == "mutter"
        self.bus = self.xauthority = None

    def _compositor_command(self, addresses):
        report = REPORT_ADDRESSES.format(file=addresses)
        size = f"{self.width}x{self.height}"
        if self.compositor == "mutter":
            # mutter starts the command once its Wayland socket and Xwayland are up, and ends
            # with it.
            return (
                [
                    "mutter",
                    "--headless",
                    "--wayland",
                    "--virtual-monitor",
                    size,
                    "--wayland-display",
                    SOCKET,
                ]
                + ([] if self.xwayland else ["--no-x11"])
                + ["--", "sh", "-c", report + "; exec sleep infinity"]
            )
        if self.compositor == "weston":
            return [
                "sh",
                "-c",
                report + "; exec weston --backend=headless-backend.so "
                f"--socket={SOCKET} --width={self.width} --height={self.height} --idle-time=0",
            ]
        raise ValueError(f"unknown compositor {self.compositor!r}")

    def _start_server(self):
        env = self._private_env()
        env["GSETTINGS_BACKEND"] = "memory"
        told = os.path.join(self.home, "addresses")
        if self.xwayland:
            # Xwayland's sockets go there; a desktop system makes the folder at boot, a bare
            # system (a chroot) may have none, and mutter would not start Xwayland.
            os.makedirs(X11_SOCKETS, exist_ok=True)
            if os.stat(X11_SOCKETS).st_mode & 0o1777 != 0o1777:
                os.chmod(X11_SOCKETS, 0o1777)
        # In a process group of its own, so that the bus and all the compositor starts end with it.
        compositor = subprocess.Popen(
            ["dbus-run-session", "--"] + self._compositor_command(told),
            env=env,
            cwd=self.home,
            start_new_session=True,
            stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        self._processes.append(compositor)
        self.wait_until(
            lambda: os.path.exists(told) or compositor.poll() is not None,
            f"{self.compositor} did not start",
        )
        if compositor.poll() is not None:
            raise XSessionError(f"{self.compositor} ended at its start")
        with open(told) as addresses:
            display, self.xauthority, self.bus = addresses.read().split("\n")[:3]
        self.display = display or None
        self.wait_until(
            lambda: os.path.exists(os.path.join(self.home, SOCKET)),
            f"{self.compositor} opened no Wayland socket",
        )

    def _start_window_manager(self):
        pass  # the compositor is the window manager

    @staticmethod
    def _stop(process):
        if process.args[0] != "dbus-run-session":
            XSession._stop(process)
            return
        os.killpg(process.pid, signal.SIGTERM)
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()

    def env(self, **extra):
        """A desktop session's environment: the Wayland socket, the bus, the X display if there is
        one, and no choice of Qt's platform, which is the program's own."""
        env = super().env()
        del env["QT_QPA_PLATFORM"]
        env.pop("DISPLAY")
        if self.display:
            env.update(DISPLAY=self.display, XAUTHORITY=self.xauthority)
        env.update(
            WAYLAND_DISPLAY=SOCKET, DBUS_SESSION_BUS_ADDRESS=self.bus, XDG_SESSION_TYPE="wayland"
        )
        if self.compositor == "mutter":
            env["XDG_CURRENT_DESKTOP"] = "GNOME"
        if "ASAN_OPTIONS" in env:
            # Leaks are traced through the libraries, which have no frame pointers, so that the
            # suppressions for the Wayland and EGL libraries find their frames.
            env["ASAN_OPTIONS"] += ":fast_unwind_on_malloc=0"
        env.update(extra)
        return env

    def enable_accessibility(self):
        """Turns the desktop's accessibility on, as a screen reader does when it starts: programs
        started afterwards offer their accessibility tree."""
        self.run(
            "gdbus",
            "call",
            "--session",
            "--dest",
            "org.a11y.Bus",
            "--object-path",
            "/org/a11y/bus",
            "--method",
            "org.freedesktop.DBus.Properties.Set",
            "org.a11y.Status",
            "IsEnabled",
            "<true>",
        )
