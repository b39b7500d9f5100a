"""Trilines' main window in an XSession: its fixed layout and what a user does with it.

    with XSession() as session:
        window = TrilinesWindow.start(session, PROGRAM, LC_ALL="C.UTF-8")
        window.memo1()   # ["Valid -", "     L1=200", ...]
"""

import os
import subprocess
import time

CAPTION = "Create a triangle from 3 line segments"
START_REPORT = ["Valid -", "     L1=200", "     L2=150", "     L3=150", "     s= 100.0", "     a= 111.8 "]

# Places in the client area, from the window's fixed layout.
DESIGN_SIZE = (920, 573)
MEMO1_POINT = (250, 470)
MEMO2_POINT = (250, 200)
IMAGE2 = (520, 288, 377, 249)
L1_RECT, L2_RECT, L3_RECT = (712, 510, 57, 22), (560, 296, 57, 22), (832, 296, 57, 22)
# The apex of the triangle the start lengths make, in the client area.
START_APEX = (IMAGE2[0] + 188, IMAGE2[1] + 98)


def apex_drawn(client_picture, scale=1):
    """Whether the sketch of the start lengths is drawn in a picture of the client area at
    `scale`: the lines meet dark at the apex."""
    x, y = round(START_APEX[0] * scale), round(START_APEX[1] * scale)
    return min(sum(client_picture.getpixel((x + dx, y + dy)))
               for dx in (-1, 0, 1) for dy in (-1, 0, 1)) < 3 * 128


def client_part(shot, client, rect=None):
    """The part of a screenshot at `rect` (left, top, width, height) of the client area that lies
    at `client` on the screen; without a rect, the whole client area."""
    x, y, width, height = rect or (0, 0, *client[2:])
    return shot.crop((client[0] + x, client[1] + y, client[0] + x + width, client[1] + y + height))


def report_lines(text):
    """The lines of a report's text; a line break at the end closes the last line."""
    return text.split("\n")[:-1] if text.endswith("\n") else text.split("\n")


def up_arrow(rect):
    left, top, width, _ = rect
    return left + width - 2 - 8, top + 2 + 4


def down_arrow(rect):
    left, top, width, height = rect
    return left + width - 2 - 8, top + height - 2 - 4


def text_field(rect):
    left, top, _, height = rect
    return left + 12, top + height // 2


class TrilinesWindow:
    def __init__(self, session, window, shots=None):
        self.session, self.id, self.shots = session, window, shots

    @classmethod
    def start(cls, session, program, shots=None, **env):
        """Starts the program and waits until its window is the active one."""
        session.start(program, **env)
        window = session.wait_for_window(CAPTION)
        session.wait_until(lambda: session.active_window() == window, "the window was never activated")
        return cls(session, window, shots)

    def client_rect(self):
        return self.session.client_rect(self.id)

    def click(self, point, button=1):
        self.session.click(self.id, point[0], point[1], button)

    def memo1_text(self):
        """Memo1's text as the user can copy it out."""
        return self.copied_text(MEMO1_POINT)

    def spin_value(self, rect):
        """The value a spin edit shows, copied out of its text field."""
        return int(self.copied_text(text_field(rect)))

    def copied_text(self, point):
        """All the text of the control at `point`, as the user can copy it out."""
        marker = "(nothing copied yet)"
        # xclip stays behind to serve the marker until the program takes the clipboard over.
        subprocess.run(["xclip", "-selection", "clipboard"], input=marker, text=True,
                       env=self.session.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=10, check=True)
        self.click(point)
        self.session.xdotool("key", "--clearmodifiers", "ctrl+a", "ctrl+c")
        out = marker
        deadline = time.monotonic() + 5
        while out == marker and time.monotonic() < deadline:
            out = self.session.run("xclip", "-o", "-selection", "clipboard", check=False)
            time.sleep(0.05)
        return out

    def memo1(self):
        """Memo1's lines; a line break at the end closes the last line."""
        return report_lines(self.memo1_text())

    def wait_until_settled(self, pause=0.1):
        """Waits until the client area keeps its place and size, as after a window manager's
        animation or its late word on the frame."""
        def settled():
            rect = self.client_rect()
            time.sleep(pause)
            return self.client_rect() == rect

        self.session.wait_until(settled, "the window keeps moving")

    def drawn_screenshot(self, name, scale=1):
        """The whole screen once the window's first sketch is on it; a busy desktop may show the
        window a moment before its contents."""
        shots = []

        def drawn():
            client = self.client_rect()
            shots.append(self.screenshot(name))
            return apex_drawn(client_part(shots[-1], client), scale)

        self.session.wait_until(drawn, "the sketch was never drawn")
        return shots[-1]

    def screenshot(self, name):
        """The whole screen, kept in the screenshot folder if there is one."""
        return self.session.screenshot(os.path.join(self.shots or self.session.home, name))
