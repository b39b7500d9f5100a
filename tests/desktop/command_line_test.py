"""The program on the command line, run as a user runs it: --help and --version answer on
standard output with or without a display, Qt's own options still reach Qt (the window on the
display named, in the style named), and where there is no display at all the program says so in
one line and ends with status 1, without a core dump.

Usage: command_line_test.py PATH_TO_TRILINES   (TRILINES_VERSION: the version it must tell)
"""

import os
import resource
import subprocess
import tempfile
import unittest

from desktop_check import PROGRAM, main
from desktop_session import XSession
from trilines_window import CAPTION, MEMO1_RECT, TrilinesWindow, client_part

NO_DISPLAY = {"DISPLAY": "", "WAYLAND_DISPLAY": ""}
UNANSWERED_DISPLAY = {"DISPLAY": ":199", "WAYLAND_DISPLAY": ""}
# The report's scroll bar, inside the right of its sunken edge, in the client area.
SCROLL_BAR = (MEMO1_RECT[0] + MEMO1_RECT[2] - 22, MEMO1_RECT[1] + 2, 20, MEMO1_RECT[3] - 4)


def run(*arguments, **env):
    """(status, stdout, stderr, files left in the working folder) of one run, core dumps allowed."""
    with tempfile.TemporaryDirectory() as folder:
        environment = {
            k: v for k, v in os.environ.items() if not k.startswith(("QT_", "WAYLAND_", "DISPLAY"))
        }
        environment.update(HOME=folder, XDG_RUNTIME_DIR=folder, **env)
        result = subprocess.run(
            [PROGRAM, *arguments],
            cwd=folder,
            env=environment,
            capture_output=True,
            text=True,
            timeout=30,
            preexec_fn=lambda: resource.setrlimit(
                resource.RLIMIT_CORE, (resource.RLIM_INFINITY, resource.RLIM_INFINITY)
            ),
        )
        return result.returncode, result.stdout, result.stderr, os.listdir(folder)


class CommandLine(unittest.TestCase):
    def test_help_is_answered_with_or_without_a_display(self):
        for option in ("--help", "-h", "-?"):
            for display in (NO_DISPLAY, UNANSWERED_DISPLAY):
                with self.subTest(option=option, display=display["DISPLAY"]):
                    status, out, err, _ = run(option, **display)
                    self.assertEqual((status, err), (0, ""))
                    lines = out.splitlines()
                    self.assertEqual(lines[0], "Usage: trilines [options] [Qt options]")
                    for told in (
                        "-platform NAME",
                        "-display NAME",
                        "-style NAME",
                        "--version",
                        "DISPLAY",
                        "QT_SCALE_FACTOR",
                    ):
                        self.assertIn(told, out)

    def test_version_is_the_projects(self):
        for option in ("--version", "-v"):
            for display in (NO_DISPLAY, UNANSWERED_DISPLAY):
                with self.subTest(option=option, display=display["DISPLAY"]):
                    self.assertEqual(
                        run(option, **display)[:3],
                        (0, f"trilines {os.environ['TRILINES_VERSION']}\n", ""),
                    )

    def test_options_of_qt_are_not_taken_for_the_programs(self):
        # A cluster of short options would hold -v; as Qt reads them, these are words.
        status, out, err, _ = run("-reverse", "-nograb", **NO_DISPLAY)
        self.assertEqual(status, 1)
        self.assertEqual(out, "")
        self.assertIn("no display", err)

    def test_a_platform_qt_has_no_plugin_for_is_told_in_one_line(self):
        for arguments, env, told in [
            ((), dict(UNANSWERED_DISPLAY, QT_QPA_PLATFORM="bogus"), '"bogus" (QT_QPA_PLATFORM)'),
            (("-platform", "bogus"), UNANSWERED_DISPLAY, '"bogus" (-platform)'),
        ]:
            with self.subTest(arguments=arguments, env=env):
                status, out, err, left = run(*arguments, **env)
                self.assertEqual((status, out, left), (1, "", []), "status 1, no core file")
                self.assertEqual(len(err.splitlines()), 1, err)
                self.assertIn(told, err)
                self.assertRegex(err, r"installed: .*\boffscreen\b.*\bxcb\b")

    def test_without_a_display_one_line_says_so_and_how_to_name_one(self):
        cases = [
            ((), NO_DISPLAY, "DISPLAY is not set, WAYLAND_DISPLAY is not set"),
            ((), UNANSWERED_DISPLAY, "no X server answers at :199, WAYLAND_DISPLAY is not set"),
            (
                (),
                dict(NO_DISPLAY, WAYLAND_DISPLAY="wayland-9"),
                "DISPLAY is not set, no Wayland compositor at wayland-9",
            ),
            (("-display", ":198"), NO_DISPLAY, "no X server answers at :198"),
            (("-platform", "xcb"), UNANSWERED_DISPLAY, "(no X server answers at :199)"),
            (
                (),
                dict(UNANSWERED_DISPLAY, QT_QPA_PLATFORM="wayland"),
                "(WAYLAND_DISPLAY is not set)",
            ),
        ]
        for arguments, env, told in cases:
            with self.subTest(arguments=arguments, env=env):
                status, out, err, left = run(*arguments, **env)
                self.assertEqual(status, 1, "status 1, not a signal")
                self.assertEqual(out, "")
                self.assertEqual(len(err.splitlines()), 1, err)
                self.assertIn(told, err)
                self.assertIn("name one with DISPLAY", err)
                self.assertIn("WAYLAND_DISPLAY", err)
                self.assertNotIn("Reinstalling", err)
                self.assertEqual(left, [], "no core file or anything else left behind")

    def test_qt_options_reach_qt(self):
        # The display named by -display alone, with DISPLAY unset, and Qt's other options beside:
        # the style named draws the report's scroll bar, each its own way.
        bars = {}
        for style in ("fusion", "windows"):
            with self.subTest(style=style), XSession() as session:
                program = session.start_process(
                    [PROGRAM, "-platform", "xcb", "-display", session.display, "-style", style],
                    DISPLAY="",
                    LC_ALL="C.UTF-8",
                )
                window = TrilinesWindow(session, session.wait_for_window(CAPTION))
                shot = window.drawn_screenshot(f"{style}.png")
                self.assertIsNone(program.poll())
                bars[style] = client_part(shot, window.client_rect(), SCROLL_BAR).tobytes()
        self.assertTrue(bars["fusion"] != bars["windows"], "the style was not the one named")


if __name__ == "__main__":
    main()
