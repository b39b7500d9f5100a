"""Trilines in a real X session: the user's view of start-up, steps, refused typing and closing.

Usage: end_to_end_test.py PATH_TO_TRILINES [SCREENSHOT_DIR]
"""

import subprocess
import time
import unittest

from desktop_check import PROGRAM, SHOTS, main
from desktop_session import XSession
from trilines_window import (
    CAPTION,
    IMAGE2,
    L1_RECT,
    L2_RECT,
    L3_RECT,
    MEMO1_RECT,
    MEMO2_POINT,
    START_REPORT,
    TrilinesWindow,
    apex_drawn,
    client_part,
    text_field,
    up_arrow,
)


class TrilinesSession(unittest.TestCase):
    def setUp(self):
        self.session = XSession.for_test(self)

    def start(self):
        self.window = TrilinesWindow.start(self.session, PROGRAM, SHOTS, LC_ALL="C.UTF-8")

    def close_and_expect_status_0(self):
        self.session.xdotool("key", "--clearmodifiers", "alt+F4")
        self.assertEqual(self.session.program.wait(timeout=10), 0)

    def test_start_steps_typing_and_close(self):
        self.start()
        self.assertEqual(self.session.window_title(self.window.id), CAPTION, "nothing appended")
        self.assertEqual(self.window.memo1(), START_REPORT)
        shot = self.window.screenshot("start.png")
        self.assertTrue(apex_drawn(shot, self.window.client_rect()), "the triangle's apex is drawn")

        self.window.click(up_arrow(L2_RECT))
        self.assertEqual(
            self.window.memo1(),
            [
                "Valid -",
                "     L1=200",
                "     L2=151",
                "     L3=150",
                "     s= 100.8",
                "     a= 112.5 ",
            ],
        )

        self.window.click(text_field(L3_RECT))
        self.session.xdotool("key", "Up")
        self.assertEqual(self.window.memo1()[3], "     L3=151")

        left, top, _, _ = self.window.client_rect()
        arrow = up_arrow(L1_RECT)
        self.session.xdotool("mousemove", "--sync", left + arrow[0], top + arrow[1])
        pressed = time.monotonic()
        self.session.xdotool("mousedown", 1)
        time.sleep(1.0)
        self.session.xdotool("mouseup", 1)
        longest_hold_ms = (time.monotonic() - pressed) * 1000
        steps = int(self.window.memo1()[1].split("=")[1]) - 200
        # The first repeat comes 400 ms after the press, then one every 100 ms, and the release
        # over the arrow steps too; a busy machine may deliver the events later, never earlier.
        self.assertGreaterEqual(steps, 2, "repeats while held, and the release")
        self.assertLessEqual(steps, (longest_hold_ms - 400) // 100 + 2)

        before = self.window.memo1()
        self.window.click(text_field(L3_RECT))
        self.session.xdotool("type", "5")
        self.session.xdotool("key", "BackSpace", "Return", "Delete")
        self.assertEqual(self.window.memo1(), before)
        # Reading Memo1 left its text selected, which X offers for a middle-click paste.
        self.window.click(text_field(L3_RECT), button=2)
        self.session.xdotool("key", "shift+Insert", "ctrl+v")
        self.assertEqual(self.window.memo1(), before)
        self.window.screenshot("after-steps.png")

        self.close_and_expect_status_0()

    def test_right_and_middle_buttons_on_an_arrow_do_nothing(self):
        self.start()
        for button in (3, 2):
            self.window.click(up_arrow(L1_RECT), button=button)
        # The focus stayed in the explanation, where Up moves the caret and steps nothing.
        self.session.xdotool("key", "Up")
        focused = self.window.copied_text()
        self.assertEqual(
            focused, self.window.copied_text(MEMO2_POINT), "the explanation has the focus"
        )
        self.assertEqual(self.window.memo1(), START_REPORT)

    def test_launcher_states_reach_the_program_through_the_window_manager(self):
        for state, check in (
            ("iconic", "_NET_WM_STATE_HIDDEN"),
            ("maximized", "_NET_WM_STATE_MAXIMIZED_VERT"),
        ):
            with self.subTest(state=state):
                self.ask_window_manager_for(state)
                self.session.start(PROGRAM, LC_ALL="C.UTF-8")
                self.session.wait_until(lambda: self.find_window(), "no window")
                self.window = TrilinesWindow(self.session, self.find_window(), SHOTS)
                self.session.wait_for_state(self.window.id, check, f"not {state}")
                if state == "iconic":
                    time.sleep(0.3)
                    self.assertNotEqual(self.session.active_window(), self.window.id)
                    self.session.xdotool("windowactivate", "--sync", self.window.id)
                self.session.wait_until(
                    lambda: self.session.active_window() == self.window.id, "not active"
                )
                self.window.wait_until_settled()
                self.assertEqual(self.window.memo1(), START_REPORT)
                self.close_and_expect_status_0()

    def ask_window_manager_for(self, state):
        self.session.configure_openbox(
            rules=f'<application name="trilines"><{state}>yes</{state}></application>'
        )

    def find_window(self):
        return find_window(self.session)


def find_window(session):
    out = session.run("xdotool", "search", "--name", "^" + CAPTION + "$", check=False)
    return int(out.split()[0]) if out.split() else None


class NewWindowsNotFocused(unittest.TestCase):
    """openbox with focusNew off, as a desktop that prevents focus stealing: the program's window
    comes up behind another program's focused window and is not activated."""

    def start_behind_another_window(self, rules=""):
        self.session = XSession.for_test(
            self, openbox={"focus/focusNew": "no"}, openbox_rules=rules
        )
        other = subprocess.Popen(
            ["xmessage", "-geometry", "300x80+0+0", "another program"],
            env=self.session.env(),
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        self.addCleanup(other.wait)
        self.addCleanup(other.kill)
        self.other = self.session.wait_for_window("xmessage")
        self.session.xdotool("windowactivate", "--sync", self.other)
        self.session.wait_until(
            lambda: self.session.active_window() == self.other, "xmessage is not active"
        )
        self.session.start(PROGRAM, LC_ALL="C.UTF-8")

    def test_first_seen_with_the_report_and_sketch_and_centred(self):
        self.start_behind_another_window()
        window = TrilinesWindow(self.session, self.session.wait_for_window(CAPTION), SHOTS)
        window.wait_until_settled(pause=0.2)
        client = window.client_rect()

        def sketch_drawn():
            self.shot = window.screenshot("not-activated.png")
            return apex_drawn(self.shot, client)

        self.session.wait_until(sketch_drawn, "no sketch on the window that was not activated")
        self.assertEqual(
            self.session.active_window(), self.other, "the other window keeps the focus"
        )
        # openbox frames 920 x 573 with 1 pixel at the sides, 20 above and 5 below: 922 x 598,
        # centred at (1024 - 922) / 2, (768 - 598) / 2.
        self.assertEqual(self.session.frame_extents(window.id), (1, 1, 20, 5))
        self.assertEqual(
            self.session.frame_rect(window.id),
            (51, 85, 922, 598),
            "the frame is centred on the screen",
        )
        report = client_part(self.shot, client, MEMO1_RECT)
        self.assertLess(
            min(sum(pixel) for pixel in report.getdata()), 3 * 90, "report lines in Memo1"
        )

        # The user clicks into the window: the report and the sketch seen before are the start
        # report, and activating the window changes neither.
        window.click(MEMO2_POINT)
        self.session.wait_until(lambda: self.session.active_window() == window.id, "not active")
        shot = window.screenshot("activated.png")
        self.assertEqual(client_part(shot, client, MEMO1_RECT).tobytes(), report.tobytes())
        self.assertEqual(
            client_part(shot, client, IMAGE2).tobytes(),
            client_part(self.shot, client, IMAGE2).tobytes(),
        )
        self.assertEqual(window.memo1(), START_REPORT)

    def test_started_iconic_it_stays_so_until_restored(self):
        self.start_behind_another_window(
            '<application name="trilines"><iconic>yes</iconic></application>'
        )
        self.session.wait_until(lambda: find_window(self.session), "no window")
        window = TrilinesWindow(self.session, find_window(self.session), SHOTS)
        self.session.wait_for_state(window.id, "_NET_WM_STATE_HIDDEN", "not minimised")
        self.assertEqual(self.session.active_window(), self.other)
        self.session.xdotool("windowactivate", "--sync", window.id)
        self.session.wait_until(lambda: self.session.active_window() == window.id, "not active")
        window.wait_until_settled()
        self.assertEqual(window.memo1(), START_REPORT)


if __name__ == "__main__":
    main()
