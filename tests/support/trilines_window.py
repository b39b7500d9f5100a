"""Trilines' main window in an XSession: its fixed layout and what a user does with it,
as in:

    with XSession() as session:
        window = TrilinesWindow.start(session, PROGRAM, LC_ALL="C.UTF-8")
        window.memo1()   # ["Valid -", "     L1=200", ...]
"""

import os
import subprocess
import time

from desktop_session import WaitTimeout, wait_until

CAPTION = "Create a triangle from 3 line segments"
START_REPORT = [
    "Valid -",
    "     L1=200",
    "     L2=150",
    "     L3=150",
    "     s= 100.0",
    "     a= 111.8 ",
]

# The window's fixed layout: each control's (left, top, width, height) in the client area, in the
# window's units. The checks state it apart from the window's description (tform1.ui.in), so that
# a slip in either shows; the benchmarks take it from here, the bare window on its command line.
DESIGN_SIZE = (920, 573)
MEMO2_RECT, MEMO1_RECT = (8, 8, 497, 385), (8, 408, 497, 129)
IMAGE1, IMAGE2 = (520, 8, 381, 264), (520, 288, 377, 249)
LABEL1_RECT, LABEL2_RECT, LABEL3_RECT = (688, 510, 25, 20), (536, 296, 21, 20), (808, 296, 21, 20)
L1_RECT, L2_RECT, L3_RECT = (712, 510, 57, 22), (560, 296, 57, 22), (832, 296, 57, 22)
STATIC_TEXT1_RECT = (0, 556, 920, 17)
# Inside its sunken edge a spin edit has a column of two arrow buttons at its right end, up above
# down, each half of the height.
SPIN_EDGE, SPIN_BUTTONS_WIDTH = 2, 15
# Points for a click into the memos' text.
MEMO1_POINT = (250, 470)
MEMO2_POINT = (250, 200)
# The apex of the triangle the start lengths make, in the client area.
START_APEX = (IMAGE2[0] + 188, IMAGE2[1] + 98)


def apex_drawn(picture, client=(0, 0), scale=1):
    """Whether the sketch of the start lengths is drawn in a picture whose client area begins at
    `client` and is drawn at `scale`: the lines meet dark at the apex, on the sketch's white (a
    window not painted yet is dark there too, as an X server shows it on a slow machine)."""
    x, y = client[0] + round(START_APEX[0] * scale), client[1] + round(START_APEX[1] * scale)
    inside = picture.getpixel((x, y + round(20 * scale)))
    return (
        min(sum(picture.getpixel((x + dx, y + dy))) for dx in (-1, 0, 1) for dy in (-1, 0, 1))
        < 3 * 128
        and sum(inside) > 3 * 200
    )


def within(rect, *part):
    """A point (x, y) or a part (x, y, width, height) of the control at `rect`, in the client
    area."""
    return (rect[0] + part[0], rect[1] + part[1], *part[2:])


def client_part(shot, client, rect=None):
    """The part of a screenshot at `rect` (left, top, width, height) of the client area that lies
    at `client` on the screen; without a rect, the whole client area."""
    x, y, width, height = rect or (0, 0, *client[2:])
    return shot.crop((client[0] + x, client[1] + y, client[0] + x + width, client[1] + y + height))


def report_lines(text):
    """The lines of a report's text; a line break at the end closes the last line."""
    return text.split("\n")[:-1] if text.endswith("\n") else text.split("\n")


def arrow(rect, up):
    """The middle of the up or down arrow of the spin edit at `rect`."""
    left, top, width, height = rect
    buttons_left = left + width - SPIN_EDGE - SPIN_BUTTONS_WIDTH
    inside_height = height - 2 * SPIN_EDGE
    arrow_top = top + SPIN_EDGE + (0 if up else inside_height // 2)
    arrow_height = inside_height // 2 if up else inside_height - inside_height // 2
    return buttons_left + SPIN_BUTTONS_WIDTH // 2, arrow_top + arrow_height // 2


def up_arrow(rect):
    return arrow(rect, up=True)


def down_arrow(rect):
    return arrow(rect, up=False)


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
        session.wait_until(
            lambda: session.active_window() == window, "the window was never activated"
        )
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

    def copied_text(self, point=None):
        """All the text of the control at `point`, or without a point of the one with the focus,
        as the user can copy it out."""
        marker = "(nothing copied yet)"
        # xclip stays behind to serve the marker until the program takes the clipboard over.
        subprocess.run(
            ["xclip", "-selection", "clipboard"],
            input=marker,
            text=True,
            env=self.session.env(),
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
            timeout=10,
            check=True,
        )
        if point:
            self.click(point)
        self.session.xdotool("key", "--clearmodifiers", "ctrl+a", "ctrl+c")

        def copied():
            out = self.session.run("xclip", "-o", "-selection", "clipboard", check=False)
            return None if out == marker else (out,)  # an empty text is copied text too

        try:
            return wait_until(copied, 5, "nothing was copied")[0]
        except WaitTimeout:
            return marker  # which the caller's comparison then shows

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
            return apex_drawn(shots[-1], client, scale)

        self.session.wait_until(drawn, "the sketch was never drawn")
        return shots[-1]

    def screenshot(self, name):
        """The whole screen, kept in the screenshot folder if there is one."""
        return self.session.screenshot(os.path.join(self.shots or self.session.home, name))
