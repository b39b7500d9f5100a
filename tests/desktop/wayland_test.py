"""Trilines on Wayland desktops: under GNOME's compositor it runs through Xwayland, with mutter's
title bar, centred, and closes with Alt+F4; where there is no X server it runs as a Wayland client
under the desktop file's app id; on a compositor that never activates it the first report is there.

Usage: wayland_test.py PATH_TO_TRILINES [SCREENSHOT_DIR] [TEST_NAME...]
"""

import os
import re
import threading
import unittest

from PIL import Image

from desktop_check import PROGRAM, SHOTS, main
from trilines_window import CAPTION, START_REPORT, apex_drawn, report_lines
from wayland_desktop import WaylandDesktop

DESKTOP_ENTRY = os.path.join(
    os.path.dirname(os.path.abspath(__file__)),
    "..",
    "..",
    "resources",
    "org.example.Trilines.desktop",
)
# What WAYLAND_DEBUG=client writes for every request and event, after the time: in milliseconds,
# or in newer libwayland the time of day.
PROTOCOL_LINE = re.compile(r"^\[\s*(\d+:)*\d+\.\d+\] ")
# The request by which the client destroys its window.
TOPLEVEL_DESTROYED = re.compile(r" -> xdg_toplevel#\d+\.destroy\(\)")
# What Qt itself reports of the desktop around any of its windows, a stock one as well: Qt 6.8 and
# later hear that the focus left a surface they destroyed as the window closed; Qt 6.11 finds no
# desktop portal on the test's session bus, for its GNOME theme and for registering the app id,
# and is asked by testing's AT-SPI for a bus address that its bridge does not give. Anything else
# on stderr is the program's.
NO_PORTAL = (
    r'QDBusError\("org\.freedesktop\.DBus\.Error\.ServiceUnknown", '
    r'"The name org\.freedesktop\.portal\.Desktop was not provided by any \.service files"\)'
)
QT_OWN_REPORTS = [
    re.compile(
        r"^qt\.qpa\.wayland\.textinput: .* "
        r"Got leave event for surface 0x0 focused surface 0x[0-9a-f]+$"
    ),
    re.compile(
        r"^qt\.qpa\.theme\.gnome: dbus reply error: "
        r'\[ "org\.freedesktop\.DBus\.Error\.ServiceUnknown" \] '
        r'"The name org\.freedesktop\.portal\.Desktop was not provided by any \.service files"$'
    ),
    re.compile(r"^qt\.qpa\.services: Failed to register with host portal " + NO_PORTAL + "$"),
    re.compile(
        r"^qt\.accessibility\.atspi: AtSpiAdaptor::applicationInterface does not implement "
        r'"GetApplicationBusAddress" "/org/a11y/atspi/accessible/root"$'
    ),
]


def programs_own(errors):
    """The lines of the program's stderr that are neither the protocol log nor Qt's own reports."""
    return [
        line
        for line in errors.splitlines()
        if not PROTOCOL_LINE.match(line)
        and not any(report.match(line) for report in QT_OWN_REPORTS)
    ]


def desktop_entry_key(key):
    with open(DESKTOP_ENTRY) as entry:
        match = re.search(f"^{key}=(.*)$", entry.read(), re.M)
    return match.group(1) if match else None


class WaylandTestCase(unittest.TestCase):
    def start_session(self, **settings):
        self.session = WaylandDesktop.for_test(self, **settings)
        self.session.enable_accessibility()

    def start_program(self, **env):
        """Starts the program; what it writes on stderr is gathered all along, so that a long
        protocol log never blocks it."""
        program = self.session.start(PROGRAM, **env)
        self.error_lines, self.errors_read = [], threading.Event()

        def gather():
            for line in program.stderr:
                self.error_lines.append(line)
            self.errors_read.set()

        threading.Thread(target=gather, daemon=True).start()

    def wait_for_report(self, *wanted_states):
        """Memo1's lines once the window is in the accessibility tree with the states asked for
        and its report is written."""
        seen = {}

        def written():
            seen["window"] = window = self.session.accessible_window(CAPTION)
            return (
                window is not None
                and set(wanted_states) <= set(window["states"])
                and window["texts"].get("Report", "").strip() != ""
            )

        try:
            self.session.wait_until(written, "no report")
        except Exception:
            window = seen.get("window") or {}
            self.fail(
                f"no report in the window: its states are {window.get('states')}, "
                f"the report {window.get('texts', {}).get('Report')!r}"
            )
        return report_lines(seen["window"]["texts"]["Report"])

    def close_with_alt_f4(self, window_gone):
        """Presses Alt+F4 on the compositor's keyboard until the program ends; its exit status
        and what it wrote on stderr. window_gone() tells, should the program not end, whether its
        window has gone all the same."""
        program = self.session.program
        self.session.press_until_ended(program, lambda: self.session.press("alt+F4"))
        if program.poll() is None:
            self.assertTrue(window_gone(), "Alt+F4 did not close the window")
        self.assertIsNotNone(program.poll(), "the window closed but the process did not end")
        self.errors_read.wait()
        return program.returncode, "".join(self.error_lines)


class GnomeWaylandSession(WaylandTestCase):
    def test_runs_through_xwayland_centred_with_mutters_title_bar(self):
        self.start_session(compositor="mutter")
        self.start_program()
        # An X window: the program chose Xwayland.
        window = self.session.wait_for_program_window(CAPTION)
        self.assertEqual(self.wait_for_report("active"), START_REPORT)

        _, _, title_height, _ = self.session.frame_extents(window)
        self.assertGreaterEqual(title_height, 20, "mutter frames the window with a title bar")

        def centred():
            left, top, width, height = self.session.frame_rect(window)
            return (left, top) == (
                (self.session.width - width) // 2,
                (self.session.height - height) // 2,
            )

        self.session.wait_until(
            centred, f"the frame {self.session.frame_rect(window)} is not centred"
        )

        frame = self.session.toplevel(window)
        shot_path = os.path.join(SHOTS or self.session.home, "gnome-xwayland.png")
        self.session.run("/usr/bin/import", "-window", str(frame), shot_path)
        shot = Image.open(shot_path).convert("RGB")
        frame_info = self.session.run("xwininfo", "-id", str(frame))
        frame_left = int(re.search(r"Absolute upper-left X:\s+(-?\d+)", frame_info).group(1))
        frame_top = int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", frame_info).group(1))
        left, top, width, _ = self.session.client_rect(window)
        inside_x, inside_y = left - frame_left, top - frame_top
        # The caption is drawn in the title bar, and the sketch's apex in the client area.
        title_bar = {
            shot.getpixel((inside_x + x, inside_y - 1 - y))
            for x in range(width)
            for y in range(title_height)
        }
        self.assertGreater(len(title_bar), 8, "the title bar shows a caption")
        self.assertTrue(apex_drawn(shot, (inside_x, inside_y)), "the triangle's apex is drawn")

        # Docks and task bars find the desktop entry by the window's X class.
        wm_class = re.findall(
            r'"([^"]*)"', self.session.run("xprop", "-id", str(window), "WM_CLASS")
        )
        self.assertEqual(len(wm_class), 2)
        self.assertEqual(wm_class[1], desktop_entry_key("StartupWMClass"))

        def window_gone():
            found = self.session.run(
                "xdotool", "search", "--pid", str(self.session.program.pid), check=False
            )
            return str(window) not in found.split()

        status, errors = self.close_with_alt_f4(window_gone)
        self.assertEqual(status, 0)
        self.assertEqual(programs_own(errors), [])

    def test_runs_as_a_wayland_client_where_there_is_no_x_server(self):
        self.start_session(compositor="mutter", xwayland=False)
        self.start_program(WAYLAND_DEBUG="client")
        self.assertEqual(self.wait_for_report("active"), START_REPORT)
        # The protocol log tells when the client has destroyed its window.
        status, errors = self.close_with_alt_f4(
            lambda: any(TOPLEVEL_DESTROYED.search(line) for line in self.error_lines)
        )
        self.assertEqual(status, 0)
        requests = [line for line in errors.splitlines() if PROTOCOL_LINE.match(line)]
        # Docks find the desktop entry by the app id.
        app_ids = {
            m.group(1) for line in requests for m in [re.search(r'set_app_id\("(.*)"\)', line)] if m
        }
        self.assertEqual(app_ids, {os.path.basename(DESKTOP_ENTRY)[: -len(".desktop")]})
        self.assertEqual(programs_own(errors), [])


class CompositorWithoutKeyboard(WaylandTestCase):
    def test_first_report_is_there_without_activation(self):
        # weston's headless desktop has no keyboard, so no window of it is ever activated.
        self.start_session(compositor="weston")
        self.start_program()
        self.assertEqual(self.wait_for_report(), START_REPORT)


if __name__ == "__main__":
    main()
