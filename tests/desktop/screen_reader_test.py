"""What the Orca screen reader speaks in the window, on a real X server: the report on entering
it by Tab, each spin edit as one spin button with its value, and every step's new value.

Usage: screen_reader_test.py PATH_TO_TRILINES
"""

import unittest

from desktop_check import PROGRAM, main
from desktop_session import XSession, private_bus

private_bus.run_script_on_private_bus()

from accessibility import Orca, bus_env  # noqa: E402
from trilines_window import TrilinesWindow  # noqa: E402

L3_UP_ARROW = (832 + 57 - 2 - 8, 296 + 2 + 4)  # in the client area
KEY_ECHO = {"tab", "up", "shift", "left shift"}  # Orca may name the key pressed first


class ScreenReaderTest(unittest.TestCase):
    def setUp(self):
        # Generous: under the sanitizers every AT-SPI call of Orca's is slow.
        self.session = XSession.for_test(self, timeout=30)
        self.orca = Orca(self.session)
        # As for any program on a desktop with a screen reader: no accessibility setting of its own.
        self.window = TrilinesWindow.start(self.session, PROGRAM, LC_ALL="C.UTF-8", **bus_env())
        self.orca.wait_for_speech("Explanation text.")

    def speaks(self, key, *utterances):
        """Presses the key and checks that Orca speaks the utterances first, in this order."""
        self.orca.wait_until_quiet()
        since = len(self.orca.spoken())
        self.session.xdotool("key", key)
        heard = self.orca.wait_for_speech(*utterances, since=since)
        self.assertEqual([u for u in heard if u.strip().lower() not in KEY_ECHO], list(utterances),
                         f"after {key}")

    def test_report_spin_buttons_and_steps_are_spoken(self):
        self.speaks("Tab", "Report text.", "Valid -")
        self.speaks("Tab", "L1 200 spin button.")
        self.speaks("Up", "201")
        self.speaks("Up", "202")
        self.speaks("Tab", "L2 150 spin button.")
        self.speaks("Down", "149")
        # Back in the report, recalculated meanwhile: read from its first line again.
        self.speaks("shift+Tab", "L1 202 spin button.")
        self.speaks("shift+Tab", "Report text.", "Valid -")

    def test_steps_by_the_arrows_are_spoken_also_while_held(self):
        since = len(self.orca.spoken())
        # The press takes the focus, which Orca may tell before or after the step.
        self.window.click(L3_UP_ARROW)
        self.orca.wait_for_speech("151", since=since)
        # Held, it steps ten times a second; Orca passes over a value that a newer one has
        # overtaken before Orca got to it, and on a busy machine it has said one twice, but it
        # tells the values as they grow.
        since = len(self.orca.spoken())
        self.session.xdotool("mousedown", 1)
        try:
            self.session.wait_until(lambda: len(self.orca.spoken()[since:]) >= 3, "no values while held")
        finally:
            self.session.xdotool("mouseup", 1)
        values = [int(u) for u in self.orca.spoken()[since:] if u.isdigit()]
        self.assertEqual(values, sorted(values))
        self.assertGreater(values[0], 151)
        self.assertGreater(values[-1], values[0])


if __name__ == "__main__":
    main()
