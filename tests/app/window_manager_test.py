"""Trilines under a window manager (Xvfb with openbox): resized to tiny and huge sizes, minimised
and restored, covered by another window and uncovered. The program survives, and the report,
a marker typed into it and the sketch are intact afterwards: no recalculation ran, since one
would have cleared the marker.

Usage: window_manager_test.py PATH_TO_TRILINES [SCREENSHOT_DIR]
"""

import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from xsession import XSession  # noqa: E402

PROGRAM = None
SHOTS = None
CAPTION = "Create a triangle from 3 line segments"
START_REPORT = ["Valid -", "     L1=200", "     L2=150", "     L3=150", "     s= 100.0", "     a= 111.8 "]
MARKER = "typed by the user"
MEMO1_POINT = (250, 470)
IMAGE2 = (520, 288, 377, 249)  # in the client area
DESIGN_SIZE = (920, 573)


class WindowManagerTest(unittest.TestCase):
    def start(self, screen=(1280, 1024)):
        self.session = XSession(width=screen[0], height=screen[1])
        self.session.__enter__()
        self.addCleanup(self.session.close)
        self.session.start(PROGRAM, LC_ALL="C.UTF-8")
        self.window = self.session.wait_for_window(CAPTION)
        self.session.wait_until(lambda: self.session.active_window() == self.window,
                                "the window was never activated")
        self.wait_until_settled()
        self.session.click(self.window, *MEMO1_POINT)
        self.session.xdotool("key", "--clearmodifiers", "ctrl+End")
        self.session.xdotool("type", MARKER)
        self.assertEqual(self.memo1(), START_REPORT + [MARKER])
        self.sketch = self.sketch_pixels()

    def memo1(self):
        """Memo1's text as the user can copy it out."""
        marker = "(nothing copied yet)"
        subprocess.run(["xclip", "-selection", "clipboard"], input=marker, text=True,
                       env=self.session.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=10, check=True)
        self.session.click(self.window, *MEMO1_POINT)
        self.session.xdotool("key", "--clearmodifiers", "ctrl+a", "ctrl+c")
        out = marker
        deadline = time.monotonic() + 5
        while out == marker and time.monotonic() < deadline:
            out = self.session.run("xclip", "-o", "-selection", "clipboard", check=False)
            time.sleep(0.05)
        return out.split("\n")

    def sketch_pixels(self, name="sketch.png"):
        path = os.path.join(SHOTS or self.session._home, name)
        left, top, _, _ = self.session.client_rect(self.window)
        x, y, width, height = IMAGE2
        return self.session.screenshot(path).crop((left + x, top + y, left + x + width, top + y + height))

    def wait_until_settled(self):
        """Waits until the client area keeps its place and size, as after a window manager's
        animation."""
        def settled():
            rect = self.session.client_rect(self.window)
            time.sleep(0.1)
            return self.session.client_rect(self.window) == rect

        self.session.wait_until(settled, "the window keeps changing")

    def resize(self, width, height):
        self.session.xdotool("windowsize", "--sync", self.window, width, height)
        self.wait_until_settled()
        self.assertIsNone(self.session.program.poll(), f"the program ended at {width} x {height}")
        return self.session.client_rect(self.window)[2:]

    def expect_intact(self, after):
        self.assertIsNone(self.session.program.poll(), "the program is running")
        # The repaint after an uncover or a restore may come a moment later.
        self.session.wait_until(lambda: self.sketch_pixels(after + ".png") == self.sketch,
                                f"the sketch is not shown as before after {after}", timeout=10)
        self.assertEqual(self.memo1(), START_REPORT + [MARKER], f"the report after {after}")

    def test_tiny_and_huge_sizes(self):
        self.start(screen=(3200, 2100))
        tiny = self.resize(100, 80)
        self.assertLess(tiny[0] * tiny[1], 300 * 300, f"the window became small: {tiny}")
        huge = self.resize(3000, 2000)
        self.assertEqual(huge, (3000, 2000))
        self.session.screenshot(os.path.join(SHOTS or self.session._home, "huge.png"))
        self.assertEqual(self.resize(*DESIGN_SIZE), DESIGN_SIZE)
        self.session.xdotool("windowmove", "--sync", self.window, 40, 40)
        self.wait_until_settled()
        self.expect_intact("resizing")

    def test_minimised_and_restored(self):
        self.start()
        self.session.xdotool("windowminimize", "--sync", self.window)
        self.session.wait_until(lambda: "_NET_WM_STATE_HIDDEN" in self.session.run(
            "xprop", "-id", str(self.window), "_NET_WM_STATE", check=False), "not minimised")
        time.sleep(0.3)
        self.session.xdotool("windowactivate", "--sync", self.window)
        self.session.wait_until(lambda: self.session.active_window() == self.window, "not active again")
        self.wait_until_settled()
        self.expect_intact("restoring")

    def test_covered_and_uncovered(self):
        self.start()
        left, top, _, _ = self.session.client_rect(self.window)
        cover = subprocess.Popen(
            ["xmessage", "-geometry", f"600x400+{left + 400}+{top + 250}", "covering the sketch"],
            env=self.session.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: cover.poll() is None and cover.kill())
        self.session.wait_for_window("xmessage")
        self.session.wait_until(lambda: self.sketch_pixels("covered.png") != self.sketch,
                                "the other window never covered the sketch")
        cover.terminate()
        cover.wait(timeout=10)
        self.session.wait_until(lambda: self.session.active_window() == self.window, "not active again")
        self.expect_intact("uncovering")


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv[1])
    if len(sys.argv) > 2:
        SHOTS = os.path.abspath(sys.argv[2])
        os.makedirs(SHOTS, exist_ok=True)
    unittest.main(argv=sys.argv[:1], verbosity=2)
