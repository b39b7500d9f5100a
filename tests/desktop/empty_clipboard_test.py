"""Pasting into every control of Trilines while the clipboard and the primary selection have no
owner, as after the program that copied has quit: by Ctrl+V, Shift+Insert, the middle button and
the context menu. The program survives, nothing is inserted, and the next step still writes its
report. A paste of real text still goes into the memos.

Usage: empty_clipboard_test.py PATH_TO_TRILINES [SCREENSHOT_DIR]
"""

import unittest

from desktop_check import PROGRAM, SHOTS, main
from desktop_session import XSession, XSessionError
from expected_report import expected_report
from trilines_window import (
    L1_RECT,
    L2_RECT,
    L3_RECT,
    MEMO1_POINT,
    MEMO2_POINT,
    START_REPORT,
    TrilinesWindow,
    text_field,
)

TARGETS = {
    "Memo2": MEMO2_POINT,
    "Memo1": MEMO1_POINT,
    "L1": text_field(L1_RECT),
    "L2": text_field(L2_RECT),
    "L3": text_field(L3_RECT),
}


def paste_by_keys(*keys):
    def paste(window, point):
        window.click(point)
        window.session.xdotool("key", "--clearmodifiers", *keys)

    return paste


def paste_by_middle_button(window, point):
    window.click(point, button=2)


def paste_from_context_menu(window, point):
    # The memos' menu has "&Paste"; the spin edits' has none, so the key selects nothing there.
    window.click(point, button=3)
    window.session.wait_until(
        lambda: window.session.run(
            "xdotool", "search", "--onlyvisible", "--class", "trilines", check=False
        ).split()
        != [str(window.id)],
        "no context menu opened",
    )
    window.session.xdotool("key", "p", "Escape")


WAYS = {
    "ctrl+v": paste_by_keys("ctrl+v"),
    "shift+Insert": paste_by_keys("shift+Insert"),
    "middle button": paste_by_middle_button,
    "context menu": paste_from_context_menu,
}


class EmptyClipboardTest(unittest.TestCase):
    def setUp(self):
        self.session = XSession.for_test(self)
        self.window = TrilinesWindow.start(self.session, PROGRAM, SHOTS, LC_ALL="C.UTF-8")
        self.window.wait_until_settled()

    def leave_selections_ownerless(self):
        for selection in ("clipboard", "primary"):
            self.session.leave_ownerless(selection)

    def assert_running(self, after):
        # Copying the report out needs the program to handle events, so a crash shows here.
        try:
            report = self.window.memo1()
        except XSessionError:
            self.assertIsNone(self.session.program.poll(), f"the program ended after {after}")
            raise
        self.assertEqual(report, START_REPORT, f"the report after {after}")

    def test_pastes_with_nothing_to_paste_change_nothing(self):
        explanation = self.window.copied_text(MEMO2_POINT)
        for target, point in TARGETS.items():
            for way, paste in WAYS.items():
                with self.subTest(target=target, way=way):
                    self.leave_selections_ownerless()
                    paste(self.window, point)
                    self.assert_running(f"{way} into {target}")
        self.assertEqual(self.window.copied_text(MEMO2_POINT), explanation)
        self.assertEqual(
            [self.window.spin_value(rect) for rect in (L1_RECT, L2_RECT, L3_RECT)], [200, 150, 150]
        )

        self.session.xdotool("key", "Up")
        self.assertEqual(self.window.memo1(), expected_report(200, 150, 151))

    def test_pasted_text_goes_into_the_memo(self):
        self.session.own_selection("clipboard", "pasted")
        self.window.click(MEMO1_POINT)
        self.session.xdotool("key", "--clearmodifiers", "ctrl+End", "ctrl+v")
        self.assertEqual(self.window.memo1_text(), "\n".join(START_REPORT) + "\npasted")


if __name__ == "__main__":
    main()
