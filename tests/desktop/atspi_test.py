"""The window as an AT-SPI client sees it, on a real X server: roles, names, values and ranges,
the spin edits and memos editable, the focus and value events a screen reader acts on, refused
writes, the credit link's action.

Usage: atspi_test.py PATH_TO_TRILINES [SCREENSHOT_DIR]
(TRILINES_MAKER_URL in the environment: the address the credit link opens.)
"""

import os
import stat
import unittest

from desktop_check import PROGRAM, main
from desktop_session import XSession, private_bus

private_bus.run_script_on_private_bus()

from accessibility import AtspiClient  # noqa: E402
from trilines_window import (  # noqa: E402
    L2_RECT,
    L3_RECT,
    START_REPORT,
    TrilinesWindow,
    text_field,
    up_arrow,
)

REPORT_TEXT = "\n".join(START_REPORT) + "\n"
SPIN_EDITS = [("L1", 200, 300), ("L2", 150, 250), ("L3", 150, 250)]


def is_object(event, role, name):
    return event.source.getRoleName() == role and event.source.name == name


class AtspiTest(unittest.TestCase):
    def setUp(self):
        self.session = XSession.for_test(self)
        self.client = AtspiClient(self.session)
        self.addCleanup(self.client.close)
        # Stands in for the desktop's opener of web pages, which Qt looks for on the PATH.
        tools = os.path.join(self.session.home, "bin")
        os.makedirs(tools)
        self.opened = os.path.join(self.session.home, "opened")
        opener = os.path.join(tools, "xdg-open")
        with open(opener, "w") as script:
            script.write(f'#!/bin/sh\nprintf "%s\\n" "$*" >> "{self.opened}"\n')
        os.chmod(opener, stat.S_IRWXU)
        self.window = TrilinesWindow.start(
            self.session,
            PROGRAM,
            LC_ALL="C.UTF-8",
            PATH=tools + os.pathsep + os.environ["PATH"],
            **self.client.program_env(),
        )
        self.app = self.client.application("trilines")
        self.report = self.client.find(self.app, "text", "Report")
        self.client.wait_until(
            lambda: self.client.text(self.report) == REPORT_TEXT, "the first report never showed"
        )

    def spin(self, name):
        return self.client.find(self.app, "spin button", name)

    def report_line(self, index):
        return self.client.text(self.report).split("\n")[index]

    def wait_for_recalculation(self, since):
        """Waits until the report has been written again, to its last line."""
        self.client.wait_for_event(
            "object:text-changed:insert",
            lambda e: is_object(e, "text", "Report") and str(e.any_data).startswith("     a="),
            since,
        )

    def test_controls_have_their_roles_names_values_and_ranges(self):
        for role, name in [
            ("text", "Explanation"),
            ("text", "Report"),
            ("image", "Diagram of the construction"),
            ("image", "Sketch of the triangle"),
            ("label", "L1"),
            ("label", "L2"),
            ("label", "L3"),
        ]:
            with self.subTest(name=name):
                self.client.find(self.app, role, name)
        for name, value, maximum in SPIN_EDITS:
            with self.subTest(name=name):
                spin = self.spin(name)
                number = spin.queryValue()
                self.assertEqual(
                    (
                        number.currentValue,
                        number.minimumValue,
                        number.maximumValue,
                        number.minimumIncrement,
                    ),
                    (value, 1, maximum, 1),
                )
                self.assertEqual(self.client.text(spin), str(value))
                self.assertEqual(spin.childCount, 0, "one spin button, no parts")
                self.assertNotIn("EditableText", spin.get_interfaces())

    def test_spin_edits_and_memos_are_editable_and_not_read_only(self):
        # The user changes each one's text, by steps or by typing: a screen reader that takes a
        # text for fixed keeps speaking an old one, and tells "read only" of a memo.
        for role, name in [
            *(("spin button", name) for name, _, _ in SPIN_EDITS),
            ("text", "Explanation"),
            ("text", "Report"),
        ]:
            with self.subTest(name=name):
                states = self.client.states(self.client.find(self.app, role, name))
                self.assertIn("editable", states)
                self.assertNotIn("read only", states)

    def test_tab_focuses_the_spin_edit_itself_and_up_tells_its_new_value(self):
        since = len(self.client.events)
        self.session.xdotool("key", "Tab")  # from the explanation to the report
        self.client.wait_for_event("focus:", lambda e: is_object(e, "text", "Report"), since)
        since = len(self.client.events)
        self.session.xdotool("key", "Tab")
        self.client.wait_for_event("focus:", lambda e: is_object(e, "spin button", "L1"), since)
        gained = [
            e
            for e in self.client.events[since:]
            if e.type == "object:state-changed:focused" and e.detail1 == 1
        ]
        self.assertEqual(
            [(e.source.getRoleName(), e.source.name) for e in gained], [("spin button", "L1")]
        )

        for expected in (201, 202):
            since = len(self.client.events)
            self.session.xdotool("key", "Up")
            self.client.wait_for_event(
                "object:property-change:accessible-value",
                lambda e: is_object(e, "spin button", "L1"),
                since,
            )
            self.assertEqual(self.spin("L1").queryValue().currentValue, expected)
            self.assertEqual(self.client.text(self.spin("L1")), str(expected))
            self.wait_for_recalculation(since)
            self.assertEqual(self.report_line(1), f"     L1={expected}")

    def test_each_step_of_a_held_arrow_tells_the_value(self):
        spin = self.spin("L3")
        since = len(self.client.events)
        self.window.click(up_arrow(L3_RECT))
        self.client.wait_for_event(
            "object:property-change:accessible-value",
            lambda e: is_object(e, "spin button", "L3"),
            since,
        )
        self.session.xdotool("mousedown", 1)
        try:
            self.client.wait_until(lambda: spin.queryValue().currentValue >= 155, "no repeats")
        finally:
            self.session.xdotool("mouseup", 1)

        def told():
            return len(
                [
                    e
                    for e in self.client.events[since:]
                    if e.type == "object:property-change:accessible-value"
                    and is_object(e, "spin button", "L3")
                ]
            )

        self.client.wait_until(
            lambda: told() == spin.queryValue().currentValue - 150, "a step went untold"
        )

    def test_a_value_set_by_the_client_is_clamped_and_recalculates_once(self):
        since = len(self.client.events)
        self.spin("L2").queryValue().currentValue = 400.0
        self.wait_for_recalculation(since)
        self.assertEqual(self.spin("L2").queryValue().currentValue, 250)
        self.assertEqual(self.report_line(2), "     L2=250")
        cleared = [
            e
            for e in self.client.events[since:]
            if e.type == "object:text-changed:delete" and is_object(e, "text", "Report")
        ]
        self.assertEqual(len(cleared), 1, "one recalculation")

    def test_text_written_through_editable_text_is_refused(self):
        since = len(self.client.events)
        self.spin("L3").queryValue().currentValue = 151.0
        self.wait_for_recalculation(since)
        # The spin edit's text field raises its own text events; whatever raised one is asked.
        raisers = {
            id(e.source): e.source
            for e in self.client.events[since:]
            if e.type.startswith("object:text-changed") and not is_object(e, "text", "Report")
        }
        self.assertTrue(raisers)
        report = self.client.text(self.report)
        since = len(self.client.events)
        for target in [self.spin("L3"), *raisers.values()]:
            with self.subTest(target=f"{target.getRoleName()} {target.name!r}"):
                self.assertNotIn("EditableText", target.get_interfaces())
                self.client.write_text(target, "77")
                self.assertEqual(self.client.text(target), "151")
        self.assertEqual(self.spin("L3").queryValue().currentValue, 151)
        self.assertEqual(self.client.text(self.report), report)
        self.client.settle()
        self.assertFalse(
            [e for e in self.client.events[since:] if e.type.startswith("object:text-changed")]
        )

    def test_a_refused_middle_button_paste_tells_of_no_text(self):
        self.session.own_selection("primary", "-7")
        since = len(self.client.events)
        self.window.click(text_field(L2_RECT), button=2)
        # The step after the paste: every event the paste raised has come before its own.
        self.session.xdotool("key", "Up")
        self.client.wait_for_event(
            "object:property-change:accessible-value",
            lambda e: is_object(e, "spin button", "L2"),
            since,
        )
        self.client.settle()
        told = [
            str(e.any_data)
            for e in self.client.events[since:]
            if e.type.startswith("object:text-changed")
        ]
        self.assertFalse([text for text in told if "7" in text], told)
        self.assertEqual(self.spin("L2").queryValue().currentValue, 151)

    def test_pressing_the_credit_link_asks_once_for_the_page(self):
        links = [o for o in self.client.descendants(self.app) if o.getRoleName() == "link"]
        self.assertEqual(len(links), 1)
        action = links[0].queryAction()
        names = [action.getName(index) for index in range(action.nActions)]
        self.assertEqual(names, ["Press"])
        action.doAction(0)
        self.session.wait_until(lambda: os.path.exists(self.opened), "no page was asked for")
        self.window.wait_until_settled()
        with open(self.opened) as asked:
            self.assertEqual(asked.read(), os.environ["TRILINES_MAKER_URL"] + "\n")
        self.assertEqual(self.client.text(self.report), REPORT_TEXT)


if __name__ == "__main__":
    main()
