"""The window at common scale settings on common screens (Xvfb with openbox): the whole window,
frame included, lies on the screen and is centred on it, at the size the scale gives it or, where
that is larger than the screen, at about the screen's size. Where even the unscaled window is
larger than the screen, its top-left corner is at the screen's.

Each case needs its own X server of its screen's size; the cases run side by side.

Usage: screen_fit_test.py PATH_TO_TRILINES
"""

import sys
import unittest

from desktop_check import PROGRAM, main
from desktop_session import XSession
from placement import placed_text, wait_until_placed
from side_by_side import outcome, run_side_by_side
from trilines_window import TrilinesWindow

SCREENS = [(1366, 768), (1920, 1080), (2560, 1440), (3840, 2160)]
SCALES = [100, 125, 150, 175, 200, 250, 300]

# (screen, scale in per cent, how it is set): every scale on every screen through Xft.dpi, which
# the scale factor rounding applies to; the fractional scales also through Qt's own variables, on
# the screens where they come nearest the edge or were reported off centre. Last, a screen too
# small even for the unscaled window.
CASES = [(screen, percent, "Xft.dpi") for screen in SCREENS for percent in SCALES] + [
    ((1920, 1080), 150, "QT_SCALE_FACTOR"),
    ((1366, 768), 175, "QT_SCALE_FACTOR"),
    ((2560, 1440), 125, "QT_SCALE_FACTOR"),
    ((3840, 2160), 250, "QT_SCALE_FACTOR"),
    ((1366, 768), 125, "QT_SCREEN_SCALE_FACTORS"),
    ((1920, 1080), 150, "QT_SCREEN_SCALE_FACTORS"),
    ((2560, 1440), 250, "QT_SCREEN_SCALE_FACTORS"),
    ((3840, 2160), 300, "QT_SCREEN_SCALE_FACTORS"),
    ((800, 600), 100, "Xft.dpi"),
]


def measure(screen, percent, how):
    """(client rect, frame rect) of the window once placed right, in the screen's pixels."""
    with XSession(width=screen[0], height=screen[1]) as session:
        env = {"LC_ALL": "C.UTF-8"}
        factor = str(percent / 100)
        if how == "Xft.dpi":
            session.set_resources(f"Xft.dpi:\t{96 * percent // 100}")
        else:
            env[how] = factor
        window = TrilinesWindow.start(session, PROGRAM, **env)
        return wait_until_placed(session, window.id, percent / 100)


class ScreenFit(unittest.TestCase):
    def test_every_case_lies_on_the_screen_and_is_centred(self):
        results = run_side_by_side(measure, CASES)
        print("\nscreen      scale  set by                   client         frame", file=sys.stderr)
        for (screen, percent, how), result in zip(CASES, results):
            print(
                f"{screen[0]:4} x {screen[1]:<4} {percent:4} %  {how:24} {placed_text(result)}",
                file=sys.stderr,
            )
        for (screen, percent, how), result in zip(CASES, results):
            with self.subTest(screen=screen, scale=percent, set_by=how):
                outcome(self, result)


if __name__ == "__main__":
    main()
