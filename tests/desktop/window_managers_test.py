"""Trilines under the other window managers of Debian's desktops: KWin (KDE Plasma, compositing
with OpenGL), metacity (GNOME Flashback, with its compositor), xfwm4 (Xfce), icewm and fluxbox,
at 100 % and 150 % on a 1920 x 1080 screen. Under each the window comes up activated,
centred in the frame that window manager draws, painting what it paints under openbox at the
same scale (the first report and sketch included), which the screen shows but for the corners a
compositor rounds, and Alt+F4 ends the program with status 0.
Where the window manager tells the frame before it maps the window, the frame never moves once
mapped.

Usage: window_managers_test.py PATH_TO_TRILINES [SCREENSHOT_DIR]
"""

import os
import re
import shlex
import unittest

from PIL import ImageChops

from desktop_check import PROGRAM, SHOTS, main
from desktop_session import XSession, XSessionError
from placement import RootEvents, moves_after_map, wait_until_placed
from side_by_side import outcome, run_side_by_side
from trilines_window import TrilinesWindow, client_part

SCREEN = (1920, 1080)
# KWin takes its shortcuts, Alt+F4 among them, from the shortcut daemon, which a Plasma session
# starts: Plasma 6 by its autostart entry, Plasma 5 through the session bus.
SHORTCUT_DAEMON = "org.kde.kglobalaccel"
SHORTCUT_DAEMON_STARTERS = [
    "/etc/xdg/autostart/kglobalacceld.desktop",
    f"/usr/share/dbus-1/services/{SHORTCUT_DAEMON}.service",
]
WINDOW_MANAGERS = {
    "kwin": ["kwin_x11"],
    # metacity and xfwm4 read their settings through dconf and xfconf, on the session bus.
    "metacity": ["metacity"],
    "xfwm4": ["xfwm4"],
    "icewm": ["icewm"],
    # fluxbox's style would set a wallpaper through fbsetbg, which finds no setter and says so in
    # a message window that takes the focus.
    "fluxbox": [
        "sh",
        "-c",
        'mkdir -p "$HOME/.fluxbox" && echo "background: none" '
        '> "$HOME/.fluxbox/overlay" && exec fluxbox',
    ],
}
SCALES = [100, 150]


def shortcut_daemon():
    """The command that starts the release's shortcut daemon, as the release starts it."""
    for starter in SHORTCUT_DAEMON_STARTERS:
        if os.path.exists(starter):
            with open(starter) as entry:
                return shlex.split(re.search(r"^Exec=(.*)$", entry.read(), re.M).group(1))
    raise AssertionError(
        f"KWin's shortcut daemon is not installed (none of {SHORTCUT_DAEMON_STARTERS}): "
        "see its package in tools/debian-packages.txt"
    )


def caret_box(scale):
    """Where the explanation's caret blinks, in the client area, (left, top, right, bottom): at
    the start of its text, 12 units in from the corner and 18 high, with 2 units to spare."""
    return tuple(round(edge * scale) for edge in (10, 10, 15, 32))


def rounded_corners_only(shown, painted, scale):
    """Whether the screen shows what the window painted, but for the caret and for the bottom
    corners that a compositing window manager rounds: the rows it cuts are the lowest, each cut
    alike at both ends, the lower the more, and each corner as high as it is wide."""
    differs = ImageChops.difference(shown, painted).convert("L")
    differs.paste(0, caret_box(scale))
    box = differs.getbbox()
    if box is None:
        return True
    width, height = painted.size
    cuts = []
    for y in range(box[1], height):
        row = list(differs.crop((0, y, width, y + 1)).getdata())
        cut = next(x for x, value in enumerate(row) if not value) if not all(row) else width
        if not cut or any(row[cut : width - cut]) or not all(row[width - cut :]):
            return False
        cuts.append(cut)
    return cuts == sorted(cuts) and cuts[-1] == len(cuts)


def placed_and_closed(window_manager, percent):
    """The placed window's client area as it painted it, its client rectangle, where its frame was
    moved after it was mapped, whether the screen shows that painting, and the program's exit
    status and error output after Alt+F4."""
    command = WINDOW_MANAGERS.get(window_manager)
    services = {SHORTCUT_DAEMON: shortcut_daemon()} if window_manager == "kwin" else {}
    with XSession(
        width=SCREEN[0], height=SCREEN[1], window_manager=command, services=services
    ) as session:
        session.set_resources(f"Xft.dpi:\t{96 * percent // 100}")
        root_events = RootEvents(session)
        window = TrilinesWindow.start(session, PROGRAM, SHOTS, LC_ALL="C.UTF-8")
        client, frame = wait_until_placed(session, window.id, percent / 100)
        moves = moves_after_map(root_events.stop(), session.toplevel(window.id))
        name = f"{window_manager}-{percent}.png"
        window.drawn_screenshot(name, percent / 100)
        # Read from the window itself too: a compositing window manager may show it clipped, as
        # KWin rounds its bottom corners under Plasma 6's Breeze, and shows it a moment late.
        picture = session.window_picture(
            window.id, os.path.join(SHOTS or session.home, "client-" + name)
        )
        try:
            session.wait_until(
                lambda: rounded_corners_only(
                    client_part(window.screenshot(name), client), picture, percent / 100
                ),
                "the screen never showed what the window painted",
            )
            shown = True
        except XSessionError:
            shown = False

        # Alt is held around F4 as a hand holds it, which the shortcut daemon needs to see the
        # combination.
        def alt_f4():
            session.xdotool("keydown", "alt")
            session.xdotool("key", "F4")
            session.xdotool("keyup", "alt")

        session.press_until_ended(session.program, alt_f4)
        status = session.program.poll()
        errors = session.program.stderr.read() if status is not None else None
        return picture, client, moves, shown, status, errors


class WindowManagers(unittest.TestCase):
    def test_each_shows_the_window_centred_as_openbox_does_and_closes_it(self):
        cases = [
            (manager, percent) for manager in ["openbox", *WINDOW_MANAGERS] for percent in SCALES
        ]
        results = dict(zip(cases, run_side_by_side(placed_and_closed, cases)))
        for (manager, percent), result in results.items():
            with self.subTest(window_manager=manager, scale=percent):
                picture, client, moves, shown, status, errors = outcome(self, result)
                scale = percent / 100
                # Asked for its frame before the mapping, the window appears where it stays.
                # fluxbox gives no answer and has it placed once it is mapped; KWin moves its
                # own frame windows about as it composites, so their places tell nothing there.
                if manager not in ("fluxbox", "kwin"):
                    self.assertEqual(moves, [], "the frame moved after it was mapped")
                reference, reference_client = results[("openbox", percent)][:2]
                self.assertEqual(client[2:], reference_client[2:], "the size openbox gives it")
                self.assertTrue(shown, "the screen shows the window otherwise than it painted it")
                # Only the caret in the explanatory text may differ, caught in another phase.
                changed = ImageChops.difference(picture, reference).getbbox()
                caret = caret_box(scale)
                if changed:
                    self.assertTrue(
                        changed[0] >= caret[0]
                        and changed[1] >= caret[1]
                        and changed[2] <= caret[2]
                        and changed[3] <= caret[3],
                        f"the window differs from openbox's within {changed}",
                    )
                self.assertEqual(status, 0, "the exit status after Alt+F4 (None: still running)")
                self.assertEqual(errors, "")


if __name__ == "__main__":
    main()
