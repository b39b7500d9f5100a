"""Trilines under a window manager (Xvfb with openbox): resized to tiny and huge sizes, minimised
and restored, covered by another window and uncovered. The program survives, and the report,
a marker typed into it and the sketch are intact afterwards: no recalculation ran, since one
would have cleared the marker.

Usage: window_states_test.py PATH_TO_TRILINES [SCREENSHOT_DIR]
"""

import subprocess
import unittest

from desktop_check import PROGRAM, SHOTS, main
from desktop_session import XSession
from trilines_window import (
    DESIGN_SIZE,
    IMAGE2,
    MEMO1_POINT,
    START_REPORT,
    TrilinesWindow,
    client_part,
)

MARKER = "typed by the user"
# Compared whole, so that a line break after the marker would show.
TYPED_REPORT = "\n".join(START_REPORT + [MARKER])


class WindowStatesTest(unittest.TestCase):
    def start(self, screen=(1280, 1024)):
        self.session = XSession.for_test(self, width=screen[0], height=screen[1])
        self.window = TrilinesWindow.start(self.session, PROGRAM, SHOTS, LC_ALL="C.UTF-8")
        self.window.wait_until_settled()
        self.window.click(MEMO1_POINT)
        self.session.xdotool("key", "--clearmodifiers", "ctrl+End")
        self.session.xdotool("type", MARKER)
        self.assertEqual(self.window.memo1_text(), TYPED_REPORT)
        self.sketch = self.sketch_pixels()

    def sketch_pixels(self, name="sketch.png"):
        client = self.window.client_rect()
        return client_part(self.window.screenshot(name), client, IMAGE2)

    def resize(self, width, height):
        self.session.xdotool("windowsize", "--sync", self.window.id, width, height)
        self.window.wait_until_settled()
        self.assertIsNone(self.session.program.poll(), f"the program ended at {width} x {height}")
        return self.window.client_rect()[2:]

    def expect_intact(self, after):
        self.assertIsNone(self.session.program.poll(), "the program is running")
        # The repaint after an uncover or a restore may come a moment later.
        self.session.wait_until(
            lambda: self.sketch_pixels(after + ".png") == self.sketch,
            f"the sketch is not shown as before after {after}",
            timeout=10,
        )
        self.assertEqual(self.window.memo1_text(), TYPED_REPORT, f"the report after {after}")

    def test_tiny_and_huge_sizes(self):
        self.start(screen=(3200, 2100))
        tiny = self.resize(100, 80)
        self.assertLess(tiny[0] * tiny[1], 300 * 300, f"the window became small: {tiny}")
        huge = self.resize(3000, 2000)
        self.assertEqual(huge, (3000, 2000))
        self.window.screenshot("huge.png")
        self.assertEqual(self.resize(*DESIGN_SIZE), DESIGN_SIZE)
        self.session.xdotool("windowmove", "--sync", self.window.id, 40, 40)
        self.window.wait_until_settled()
        self.expect_intact("resizing")

    def test_minimised_and_restored(self):
        self.start()
        self.session.xdotool("windowminimize", "--sync", self.window.id)
        self.session.wait_until(
            lambda: "_NET_WM_STATE_HIDDEN" in self.session.window_state(self.window.id),
            "not minimised",
        )
        # The window manager may still be animating the window away.
        self.session.wait_until(
            lambda: self.session.map_state(self.window.id) == "IsUnMapped", "still on screen"
        )
        self.session.xdotool("windowactivate", "--sync", self.window.id)
        self.session.wait_until(
            lambda: self.session.active_window() == self.window.id, "not active again"
        )
        self.window.wait_until_settled()
        self.expect_intact("restoring")

    def test_covered_and_uncovered(self):
        self.start()
        left, top, _, _ = self.window.client_rect()
        cover = subprocess.Popen(
            ["xmessage", "-geometry", f"600x400+{left + 400}+{top + 250}", "covering the sketch"],
            env=self.session.env(),
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        self.addCleanup(lambda: cover.poll() is None and cover.kill())
        self.session.wait_for_window("xmessage")
        self.session.wait_until(
            lambda: self.sketch_pixels("covered.png") != self.sketch,
            "the other window never covered the sketch",
        )
        cover.terminate()
        cover.wait(timeout=10)
        self.session.wait_until(
            lambda: self.session.active_window() == self.window.id, "not active again"
        )
        self.expect_intact("uncovering")


if __name__ == "__main__":
    main()
