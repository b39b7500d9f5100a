"""A WaylandSession as the checks drive it: its windows read through the accessibility tree
(accessible_window.py) and keys pressed on mutter's keyboard through its remote desktop
interface (remote_keyboard.py), each a helper program beside this module run in the session.

    with WaylandDesktop("mutter") as session:
        session.enable_accessibility()
        session.start("build/app/trilines")
        window = session.accessible_window("Create a triangle from 3 line segments")
        session.press("alt+F4")
"""

import json
import os
import re
import subprocess

from desktop_session import WaylandSession, XSessionError

SUPPORT = os.path.dirname(os.path.abspath(__file__))
SYSTEM_PYTHON = "/usr/bin/python3"


class WaylandDesktop(WaylandSession):
    def __init__(self, *args, **settings):
        super().__init__(*args, **settings)
        self._keyboard = None

    def accessible_window(self, caption):
        """What the accessibility tree tells of the window titled `caption` of the program started
        last: its "states" and the "texts" of its named text objects; None while there is no such
        window."""
        out = self.run(
            SYSTEM_PYTHON,
            os.path.join(SUPPORT, "accessible_window.py"),
            caption,
            str(self.program.pid),
        )
        return json.loads(out)

    def wait_for_program_window(self, title):
        """The id of the visible X window titled `title` of the program started last. mutter 44
        and later have X11 frames drawn by a client of their own, whose frame windows bear the
        title of the window they frame: a window is the program's by its _NET_WM_PID."""
        pattern = "^" + re.escape(title) + "$"
        try:
            return self.search_until_found(
                "--all", "--onlyvisible", "--pid", str(self.program.pid), "--name", pattern
            )
        except subprocess.TimeoutExpired:
            raise XSessionError(f"no window of the program titled {title!r} appeared") from None

    def press(self, keys):
        """Presses keys ("alt+F4") on mutter's keyboard, as a user does: they go to the focused
        window, or to mutter's own key bindings."""
        if self.compositor != "mutter":
            raise XSessionError(f"{self.compositor} takes no keys from outside")
        if self._keyboard is None:
            self._keyboard = subprocess.Popen(
                [SYSTEM_PYTHON, os.path.join(SUPPORT, "remote_keyboard.py")],
                env=self.env(),
                stdin=subprocess.PIPE,
                stdout=subprocess.PIPE,
                stderr=subprocess.DEVNULL,
                text=True,
            )
            self._processes.append(self._keyboard)
        self._keyboard.stdin.write(keys + "\n")
        self._keyboard.stdin.flush()
        if self._keyboard.stdout.readline().strip() != "pressed":
            raise XSessionError(f"mutter's keyboard did not press {keys}")
