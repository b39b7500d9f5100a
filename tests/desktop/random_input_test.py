"""Trilines under random use for a while: clicks and holds of every mouse button, keys, typing,
pastes with and without an owner of the clipboard or the selection, resizes, minimise and restore.
After each batch the program must still run, and after a step of L1 down and up again Memo1 must
hold exactly the report of the three values the spin edits show.

Usage: random_input_test.py PATH_TO_TRILINES [SCREENSHOT_DIR]
The run lasts TRILINES_RANDOM_SECONDS (60 unless set) and follows TRILINES_RANDOM_SEED (printed).
"""

import os
import random
import time
import unittest

from desktop_check import PROGRAM, SHOTS, main
from desktop_session import XSession, XSessionError
from expected_report import expected_report
from trilines_window import (
    DESIGN_SIZE,
    L1_RECT,
    L2_RECT,
    L3_RECT,
    TrilinesWindow,
    down_arrow,
    text_field,
    up_arrow,
)

BATCH = 25
KEYS = [
    "Up",
    "Down",
    "Tab",
    "shift+Tab",
    "Return",
    "BackSpace",
    "Delete",
    "ctrl+v",
    "shift+Insert",
    "ctrl+x",
    "ctrl+z",
    "ctrl+a",
    "Home",
    "End",
    "Left",
    "Right",
    "Escape",
    "a",
    "5",
    "space",
    "shift+Up",
    "ctrl+k",
]
SPINS = (L1_RECT, L2_RECT, L3_RECT)


class RandomInputTest(unittest.TestCase):
    def setUp(self):
        seed = int(os.environ.get("TRILINES_RANDOM_SEED", random.randrange(1 << 32)))
        print(f"TRILINES_RANDOM_SEED={seed}", flush=True)
        self.random = random.Random(seed)
        self.session = XSession.for_test(self, width=1280, height=1024)
        # A click on the credit line hands the maker's page to the desktop's opener: a stand-in.
        opener = os.path.join(self.session.home, "bin")
        os.makedirs(opener)
        with open(os.path.join(opener, "xdg-open"), "w") as script:
            script.write("#!/bin/sh\nexit 0\n")
        os.chmod(os.path.join(opener, "xdg-open"), 0o755)
        self.window = TrilinesWindow.start(
            self.session,
            PROGRAM,
            SHOTS,
            LC_ALL="C.UTF-8",
            PATH=opener + os.pathsep + os.environ["PATH"],
        )
        self.window.wait_until_settled()

    # What a user does -------------------------------------------------------------------

    def somewhere(self):
        _, _, width, height = self.window.client_rect()
        return self.random.randrange(width), self.random.randrange(height)

    def an_arrow(self):
        rect = self.random.choice(SPINS)
        return self.random.choice((up_arrow, down_arrow))(rect)

    def click_somewhere(self, button):
        # Wherever the pointer lands: on the window, or on a menu an earlier right click opened.
        left, top, _, _ = self.window.client_rect()
        x, y = self.somewhere()
        self.session.xdotool("mousemove", "--sync", left + x, top + y)
        self.session.xdotool("click", button)

    def click(self):
        self.click_somewhere(self.random.choice((1, 1, 1, 2, 3)))

    def hold(self):
        left, top, _, _ = self.window.client_rect()
        x, y = self.an_arrow()
        self.session.xdotool("mousemove", "--sync", left + x, top + y)
        self.session.xdotool("mousedown", 1)
        time.sleep(self.random.uniform(0, 0.8))
        if self.random.random() < 0.3:
            self.session.xdotool("mousemove", left + x + 30, top + y)
        self.session.xdotool("mouseup", 1)

    def key(self):
        self.session.xdotool("key", "--clearmodifiers", self.random.choice(KEYS))

    def type(self):
        text = "".join(
            self.random.choice("abc 123-+.,\n") for _ in range(self.random.randrange(1, 8))
        )
        self.session.xdotool("type", "--", text)

    def paste_with_owner(self):
        selection = self.random.choice(("clipboard", "primary"))
        owner = self.session.own_selection(
            selection, self.random.choice(("7", "-3", "pasted\nlines"))
        )
        self.paste(selection)
        owner.kill()
        owner.wait()

    def paste_without_owner(self):
        selection = self.random.choice(("clipboard", "primary"))
        self.session.leave_ownerless(selection)
        self.paste(selection)

    def paste(self, selection):
        if selection == "primary":
            self.click_somewhere(2)
        else:
            self.session.xdotool(
                "key", "--clearmodifiers", self.random.choice(("ctrl+v", "shift+Insert"))
            )

    def resize(self):
        self.session.xdotool(
            "windowsize",
            "--sync",
            self.window.id,
            self.random.randrange(100, 1200),
            self.random.randrange(80, 950),
        )

    def minimise_and_restore(self):
        self.session.xdotool("windowminimize", "--sync", self.window.id)
        self.session.xdotool("windowactivate", "--sync", self.window.id)

    # Checks ------------------------------------------------------------------------------

    def back_to_the_design_size(self):
        self.session.xdotool("key", "Escape", "Escape")
        self.session.xdotool("windowactivate", "--sync", self.window.id)
        self.session.xdotool("windowsize", "--sync", self.window.id, *DESIGN_SIZE)
        self.window.wait_until_settled()
        self.session.wait_until(
            lambda: self.session.active_window() == self.window.id, "the window is not active again"
        )

    def assert_report_matches_the_values(self, batch):
        self.assertIsNone(self.session.program.poll(), f"the program ended in batch {batch}")
        self.window.click(text_field(L1_RECT))
        self.session.xdotool("key", "Down", "Up")
        values = [self.window.spin_value(rect) for rect in SPINS]
        self.assertEqual(self.window.memo1(), expected_report(*values), f"after batch {batch}")

    def test_random_use(self):
        actions = (
            [self.click] * 6
            + [self.hold] * 3
            + [self.key] * 6
            + [self.type] * 2
            + [self.paste_with_owner, self.paste_without_owner] * 2
            + [self.resize, self.minimise_and_restore]
        )
        deadline = time.monotonic() + float(os.environ.get("TRILINES_RANDOM_SECONDS", 60))
        batch = 0
        while time.monotonic() < deadline:
            batch += 1
            try:
                for _ in range(BATCH):
                    self.random.choice(actions)()
                self.back_to_the_design_size()
            except XSessionError:
                status = self.session.program.poll()
                if status is not None:
                    self.fail(f"the program ended with status {status} in batch {batch}")
                raise
            self.assert_report_matches_the_values(batch)
        print(f"{batch} batches of {BATCH} actions", flush=True)


if __name__ == "__main__":
    main()
