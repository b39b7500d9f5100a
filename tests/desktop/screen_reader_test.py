"""What the Orca screen reader speaks in the window, on a real X server: the memos, neither told
read only, the report on entering it by Tab, each spin edit as one spin button with its value,
and every step's new value, by the keys and by the arrows, one step at a time, in quick
succession and held.

Usage: screen_reader_test.py PATH_TO_TRILINES
"""

import re
import unittest

from desktop_check import PROGRAM, main
from desktop_session import XSession, XSessionError, private_bus

private_bus.run_script_on_private_bus()

from accessibility import AtspiClient, Orca, bus_env  # noqa: E402
from trilines_window import L3_RECT, TrilinesWindow, up_arrow  # noqa: E402

KEY_ECHO = {"tab", "up", "shift", "left shift"}  # Orca may name the key pressed first


def spin_button(name, value):
    """A spin button as Orca tells it on entering: its name, value and role. Orca 43 says the
    value before the role, Orca 48 after it."""
    return re.compile(rf"{name} (?:{value} spin button|spin button {value})")


def memo(name):
    """A memo as Orca tells it on entering: its name and role, with "read only" between them
    where Orca takes its text for one the user cannot change."""
    return re.compile(rf"{name}(?: read only)? text")


class ScreenReaderTest(unittest.TestCase):
    def setUp(self):
        # Generous: under the sanitizers every AT-SPI call of Orca's is slow.
        self.session = XSession.for_test(self, timeout=30)
        self.orca = Orca(self.session)
        # As for any program on a desktop with a screen reader: no accessibility setting of its own.
        self.window = TrilinesWindow.start(self.session, PROGRAM, LC_ALL="C.UTF-8", **bus_env())
        self.explanation = self.orca.wait_for_speech(memo("Explanation"))[-1]
        # Reads the values that Orca is to catch up with, without a key or click of its own.
        self.client = AtspiClient(self.session)
        self.addCleanup(self.client.close)
        self.spins = {}

    def speaks(self, action, *utterances):
        """Does the action (presses a key, or calls it) and checks that Orca speaks the utterances
        first, in this order."""
        self.orca.wait_until_quiet()
        since = len(self.orca.spoken())
        if callable(action):
            action()
        else:
            self.session.xdotool("key", action)
        heard = self.orca.wait_for_speech(*utterances, since=since)
        heard = [u for u in heard if u.strip().lower() not in KEY_ECHO]
        done = getattr(action, "__name__", action)
        self.assertEqual(len(heard), len(utterances), f"after {done}: {heard}")
        for utterance, expected in zip(heard, utterances):
            self.assertTrue(Orca.matches(utterance, expected), f"after {done}: {heard}")

    def value(self, name):
        if name not in self.spins:
            self.spins[name] = self.client.find(
                self.client.application("trilines"), "spin button", name
            )
        return int(self.spins[name].queryValue().currentValue)

    def assert_tells_the_values_as_they_grow(self, since, start, name):
        """Steps that come faster than Orca speaks: it passes over a value that a newer one has
        overtaken before Orca got to it (and on a busy machine it has said one twice), but it tells
        the values as they grow, none from before the steps, and ends on the spin edit's last."""

        def values():
            return [int(u) for u in self.orca.spoken()[since:] if u.isdigit()]

        # The program may still be taking the last steps, and Orca comes after.
        try:
            self.client.wait_until(lambda: values() and values()[-1] == self.value(name), "")
        except XSessionError:
            self.fail(f"Orca never told {self.value(name)}; it told {values()}")
        self.orca.wait_until_quiet()
        told_values, final = values(), self.value(name)
        self.assertGreater(final, start + 1)
        self.assertEqual(told_values, sorted(told_values))
        self.assertGreater(told_values[0], start)
        self.assertEqual(told_values[-1], final)

    def test_memos_are_not_told_read_only(self):
        self.assertEqual(self.explanation.removesuffix("."), "Explanation text")
        # What Orca may still read of the explanation is no report.
        since = len(self.orca.spoken())
        self.session.xdotool("key", "Tab")
        report = self.orca.wait_for_speech(memo("Report"), since=since)[-1]
        self.assertEqual(report.removesuffix("."), "Report text")

    def test_report_spin_buttons_and_steps_by_key_are_spoken(self):
        self.speaks("Tab", "Report text.", "Valid -")
        self.speaks("Tab", spin_button("L1", 200))
        self.speaks("Up", "201")
        self.speaks("Up", "202")
        self.speaks("Tab", spin_button("L2", 150))
        self.speaks("Down", "149")
        # Back in the report, recalculated meanwhile: read from its first line again.
        self.speaks("shift+Tab", spin_button("L1", 202))
        self.speaks("shift+Tab", "Report text.", "Valid -")
        self.speaks("Tab", spin_button("L1", 202))

        self.orca.wait_until_quiet()
        since = len(self.orca.spoken())
        self.session.xdotool("key", "--delay", "50", *["Up"] * 5)
        self.assert_tells_the_values_as_they_grow(since, 202, "L1")

        self.orca.wait_until_quiet()
        start, since = self.value("L1"), len(self.orca.spoken())
        self.session.xdotool("keydown", "Up")
        try:
            self.client.wait_until(
                lambda: self.value("L1") >= start + 5, "the held key never repeated"
            )
        finally:
            self.session.xdotool("keyup", "Up")
        self.assert_tells_the_values_as_they_grow(since, start, "L1")

    def test_steps_by_the_arrows_are_spoken_also_while_held(self):
        def click_the_up_arrow():
            self.window.click(up_arrow(L3_RECT))

        since = len(self.orca.spoken())
        # The press takes the focus, which Orca may tell before or after the step.
        click_the_up_arrow()
        heard = self.orca.wait_for_speech("151", since=since)
        self.assertEqual([u for u in heard if u.isdigit()], ["151"])
        self.speaks(click_the_up_arrow, "152")
        self.speaks(click_the_up_arrow, "153")

        # Held, it steps ten times a second.
        self.orca.wait_until_quiet()
        since = len(self.orca.spoken())
        self.session.xdotool("mousedown", 1)
        try:
            self.client.wait_until(lambda: self.value("L3") >= 158, "the held arrow never repeated")
        finally:
            self.session.xdotool("mouseup", 1)
        self.assert_tells_the_values_as_they_grow(since, 153, "L3")


if __name__ == "__main__":
    main()
