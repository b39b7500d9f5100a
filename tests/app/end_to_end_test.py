"""Trilines in a real X session: the user's view of start-up, steps, refused typing and closing.

Usage: end_to_end_test.py PATH_TO_TRILINES [SCREENSHOT_DIR]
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

# Places in the client area, from the window's fixed layout.
L1_RECT, L2_RECT, L3_RECT = (712, 510, 57, 22), (560, 296, 57, 22), (832, 296, 57, 22)
MEMO1_POINT = (250, 470)
IMAGE2_ORIGIN = (520, 288)


def up_arrow(rect):
    left, top, width, _ = rect
    return left + width - 2 - 8, top + 2 + 4


def text_field(rect):
    left, top, _, height = rect
    return left + 12, top + height // 2


class TrilinesSession(unittest.TestCase):
    def setUp(self):
        self.session = XSession()
        self.session.__enter__()
        self.addCleanup(self.session.close)

    def start(self):
        self.session.start(PROGRAM, LC_ALL="C.UTF-8")
        self.window = self.session.wait_for_window(CAPTION)
        self.session.wait_until(lambda: self.session.active_window() == self.window,
                                "the window was never activated")

    def click(self, point, button=1):
        self.session.click(self.window, point[0], point[1], button)

    def memo1(self):
        """Memo1's text as the user can copy it out."""
        marker = "(nothing copied yet)"
        # xclip stays behind to serve the marker until the program takes the clipboard over.
        subprocess.run(["xclip", "-selection", "clipboard"], input=marker, text=True,
                       env=self.session.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=10, check=True)
        self.click(MEMO1_POINT)
        self.session.xdotool("key", "--clearmodifiers", "ctrl+a", "ctrl+c")
        out = marker
        deadline = time.monotonic() + 5
        while out == marker and time.monotonic() < deadline:
            out = self.session.run("xclip", "-o", "-selection", "clipboard", check=False)
            time.sleep(0.05)
        return out.split("\n")[:-1] if out.endswith("\n") else out.split("\n")

    def close_and_expect_status_0(self):
        self.session.xdotool("key", "--clearmodifiers", "alt+F4")
        self.assertEqual(self.session.program.wait(timeout=10), 0)

    def screenshot(self, name):
        path = os.path.join(SHOTS, name) if SHOTS else os.path.join(self.session._home, name)
        return self.session.screenshot(path)

    def test_start_steps_typing_and_close(self):
        self.start()
        self.assertEqual(self.session.window_title(self.window), CAPTION, "nothing appended")
        self.assertEqual(self.memo1(), START_REPORT)
        shot = self.screenshot("start.png")
        left, top, _, _ = self.session.client_rect(self.window)
        apex_x, apex_y = left + IMAGE2_ORIGIN[0] + 188, top + IMAGE2_ORIGIN[1] + 98
        darkest = min(sum(shot.getpixel((apex_x + dx, apex_y + dy)))
                      for dx in (-1, 0, 1) for dy in (-1, 0, 1))
        self.assertLess(darkest, 3 * 128, "the triangle's apex is drawn")

        self.click(up_arrow(L2_RECT))
        self.assertEqual(self.memo1(), ["Valid -", "     L1=200", "     L2=151", "     L3=150",
                                        "     s= 100.8", "     a= 112.5 "])

        self.click(text_field(L3_RECT))
        self.session.xdotool("key", "Up")
        self.assertEqual(self.memo1()[3], "     L3=151")

        left, top, _, _ = self.session.client_rect(self.window)
        arrow = up_arrow(L1_RECT)
        self.session.xdotool("mousemove", "--sync", left + arrow[0], top + arrow[1])
        pressed = time.monotonic()
        self.session.xdotool("mousedown", 1)
        time.sleep(1.0)
        self.session.xdotool("mouseup", 1)
        longest_hold_ms = (time.monotonic() - pressed) * 1000
        steps = int(self.memo1()[1].split("=")[1]) - 200
        # The first repeat comes 400 ms after the press, then one every 100 ms, and the release
        # over the arrow steps too; a busy machine may deliver the events later, never earlier.
        self.assertGreaterEqual(steps, 2, "repeats while held, and the release")
        self.assertLessEqual(steps, (longest_hold_ms - 400) // 100 + 2)

        before = self.memo1()
        self.click(text_field(L3_RECT))
        self.session.xdotool("type", "5")
        self.session.xdotool("key", "BackSpace", "Return", "Delete")
        self.assertEqual(self.memo1(), before)
        # Reading Memo1 left its text selected, which X offers for a middle-click paste.
        self.click(text_field(L3_RECT), button=2)
        self.session.xdotool("key", "shift+Insert", "ctrl+v")
        self.assertEqual(self.memo1(), before)
        self.screenshot("after-steps.png")

        self.close_and_expect_status_0()

    def test_launcher_states_reach_the_program_through_the_window_manager(self):
        for state, check in (("iconic", "_NET_WM_STATE_HIDDEN"),
                             ("maximized", "_NET_WM_STATE_MAXIMIZED_VERT")):
            with self.subTest(state=state):
                self.ask_window_manager_for(state)
                self.session.start(PROGRAM, LC_ALL="C.UTF-8")
                self.session.wait_until(lambda: self.find_window(), "no window")
                self.window = self.find_window()
                self.session.wait_until(lambda: check in self.net_wm_state(), f"not {state}")
                if state == "iconic":
                    time.sleep(0.3)
                    self.assertNotEqual(self.active_or_none(), self.window)
                    self.session.xdotool("windowactivate", "--sync", self.window)
                self.session.wait_until(lambda: self.active_or_none() == self.window, "not active")
                self.wait_until_settled()
                self.assertEqual(self.memo1(), START_REPORT)
                self.close_and_expect_status_0()

    def wait_until_settled(self):
        """Waits for the window manager's restore or maximise animation to end."""
        def settled():
            rect = self.session.client_rect(self.window)
            time.sleep(0.1)
            return self.session.client_rect(self.window) == rect

        self.session.wait_until(settled, "the window keeps moving")

    def ask_window_manager_for(self, state):
        config = os.path.join(self.session._home, "config", "openbox")
        os.makedirs(config, exist_ok=True)
        with open("/etc/xdg/openbox/rc.xml") as default:
            rc = default.read()
        rule = f'<applications>\n<application name="trilines"><{state}>yes</{state}></application>'
        with open(os.path.join(config, "rc.xml"), "w") as out:
            out.write(rc.replace("<applications>", rule, 1))
        self.session.run("openbox", "--reconfigure")
        time.sleep(0.3)

    def find_window(self):
        out = self.session.run("xdotool", "search", "--name", "^" + CAPTION + "$", check=False)
        return int(out.split()[0]) if out.split() else None

    def net_wm_state(self):
        return self.session.run("xprop", "-id", str(self.window), "_NET_WM_STATE", check=False)

    def active_or_none(self):
        out = self.session.run("xdotool", "getactivewindow", check=False)
        return int(out.split()[0]) if out.split() else None


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv[1])
    if len(sys.argv) > 2:
        SHOTS = os.path.abspath(sys.argv[2])
        os.makedirs(SHOTS, exist_ok=True)
    unittest.main(argv=sys.argv[:1], verbosity=2)
