"""The main window on a real X server, as a user sees it right after start.

Usage: real_window_test.py PATH_TO_TRILINES SCREENSHOT_DIR
"""

import os
import re
import sys
import unittest

from PIL import Image

from desktop_check import PROGRAM, SHOTS, main
from desktop_session import XSession
from placement import wait_until_placed
from trilines_window import (
    CAPTION,
    DESIGN_SIZE,
    IMAGE1,
    IMAGE2,
    STATIC_TEXT1_RECT,
    TrilinesWindow,
    client_part,
    within,
)

DIAGRAM_2X = os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "diagram@2x.jpg"
)

PALE_YELLOW = (255, 255, 221)
WHITE = (255, 255, 255)
BLUE = (0, 0, 255)
# (left, right, top, bottom) of the frame openbox's default theme puts around a window.
OPENBOX_FRAME = (1, 1, 20, 5)


def dark(pixel):
    return sum(pixel) < 3 * 90


# Rows of the explanation in the window's units: Liberation Sans at 16 px by its own ascent,
# descent and line gap.
EXPLANATION_PITCH = 19


class WindowOnScreen(unittest.TestCase):
    """Starts the program once per screen setting and looks at the first picture."""

    def show(self, screen=(1024, 768), resources=None):
        session = XSession.for_test(self, width=screen[0], height=screen[1])
        if resources:
            session.set_resources(resources)
        window = TrilinesWindow.start(session, PROGRAM, SHOTS)
        dpi = re.search(r"Xft.dpi:\t(\d+)", resources or "")
        self.scale = int(dpi.group(1)) / 96 if dpi else 1
        # The window is centred again once the window manager has told its frame, which on a busy
        # machine may come after the activation.
        wait_until_placed(session, window.id, self.scale)
        self.session, self.window = session, window
        self.client = window.client_rect()
        return session

    def shot(self, name):
        self.image = self.window.drawn_screenshot(name, self.scale)
        return self.image

    def explanation_rows_apart(self):
        """How many of the window's units lie between the tops of the explanation's first and last
        rows of text, its 1st and 16th lines."""
        s = self.scale
        # From the third column of text on, clear of the caret.
        inside = client_part(
            self.image, self.client, (round(14 * s), round(8 * s), round(487 * s), round(385 * s))
        )
        width = inside.width
        pixels = inside.load()
        inked = [y for y in range(inside.height) if any(dark(pixels[x, y]) for x in range(width))]
        tops = [y for y, above in zip(inked, [None] + inked) if above != y - 1]
        return (tops[-1] - tops[0]) / s

    def at(self, x, y, scale=1):
        """The screen pixel at a point of the client area, in the window's own units."""
        return self.image.getpixel(
            (self.client[0] + int(x * scale), self.client[1] + int(y * scale))
        )

    def test_at_96_dpi(self):
        self.show()
        self.assertEqual(self.session.window_title(self.window.id), CAPTION)
        self.assertEqual(self.client[2:], DESIGN_SIZE)
        self.assertEqual(self.session.frame_extents(self.window.id), OPENBOX_FRAME)
        # 920 x 573 in the frame: 922 x 598, centred at (1024 - 922) / 2, (768 - 598) / 2.
        self.assertEqual(
            self.session.frame_rect(self.window.id),
            (51, 85, 922, 598),
            "the frame is centred on the screen",
        )
        self.shot("real_window.png")

        self.assertEqual(self.at(450, 370), PALE_YELLOW, "Memo2's background")
        self.assertAlmostEqual(self.explanation_rows_apart(), 15 * EXPLANATION_PITCH, delta=1)
        self.assertEqual(self.at(250, 520), WHITE, "Memo1's background")
        # Label boxes hide what lies beneath: their last column and row are white.
        for left, top, width, height in (
            (536, 296, 19, 19),
            (808, 296, 19, 19),
            (688, 510, 24, 20),
        ):
            for x, y in (
                (left, top + height - 1),
                (left + width - 1, top),
                (left + width - 1, top + height - 1),
            ):
                self.assertEqual(self.at(x, y), WHITE, f"label box at ({x}, {y})")
        # The diagram: its base along row 205 and its height over columns 139 and 140.
        for x in range(40, 350, 20):
            self.assertTrue(dark(self.at(*within(IMAGE1, x, 205))), f"diagram base at column {x}")
        self.assertTrue(
            dark(self.at(*within(IMAGE1, 139, 120))) and dark(self.at(*within(IMAGE1, 140, 120)))
        )
        # The first sketch: the frame of Image2 and the base of the triangle for 200, 150, 150.
        self.assertTrue(dark(self.at(521, 400)) and dark(self.at(895, 400)), "Image2's frame")
        self.assertTrue(dark(self.at(*within(IMAGE2, 188, 209))), "the sketch's base")
        # The credit strip: blue lettering in rows 556 to 572 only, on the window's colour.
        window_colour = self.at(510, 280)
        blue_rows = {
            y for y in range(540, DESIGN_SIZE[1]) for x in range(200, 720) if self.at(x, y) == BLUE
        }
        self.assertTrue(blue_rows, "blue credit text")
        self.assertGreaterEqual(min(blue_rows), STATIC_TEXT1_RECT[1])
        self.assertEqual(self.at(2, 564), window_colour)
        self.assertEqual(self.at(917, 564), window_colour)

    def test_at_120_dpi_everything_is_a_quarter_larger(self):
        self.show(screen=(1366, 768), resources="Xft.dpi:\t120")
        self.assertEqual(self.client[2:], (1150, 716))
        self.shot("real_window_125.png")
        self.assertEqual(self.at(450, 370, 1.25), PALE_YELLOW)
        self.assertTrue(dark(self.at(*within(IMAGE1, 200, 205), 1.25)))

    def test_at_one_and_a_half_the_pixel_density_the_pictures_stay_sharp(self):
        self.show(screen=(1920, 1080), resources="Xft.dpi:\t144")
        self.assertEqual(self.client[2:], (1380, 860))
        self.shot("real_window_150.png")
        self.assertEqual(self.at(450, 370, 1.5), PALE_YELLOW)
        self.assertAlmostEqual(self.explanation_rows_apart(), 15 * EXPLANATION_PITCH, delta=1)

        # Sunken edges take in the half pixel they reach into: Memo2 (8, 8, 497 x 385) and L2
        # (560, 296, 57 x 22) end on their lit outer ring, inside it the inner one, at 12 + 746
        # and 840 + 86 screen pixels across.
        def pixel(x, y):
            return self.image.getpixel((self.client[0] + x, self.client[1] + y))

        for name, right, bottom, x, y in (
            ("Memo2", 757, 589, 400, 300),
            ("L2", 925, 476, 870, 460),
        ):
            self.assertEqual(
                (pixel(right, y), pixel(x, bottom)), (WHITE, WHITE), f"{name}'s outer ring"
            )
            self.assertNotEqual(pixel(right - 1, y), WHITE, f"{name}'s inner ring on the right")
            self.assertNotEqual(pixel(x, bottom - 1), WHITE, f"{name}'s inner ring at the bottom")
        # The diagram is scaled smoothly, not stretched: a picture stretched by one and a half
        # repeats every other of its columns and rows, so a third of the neighbouring columns and
        # rows across its lines would be equal.
        diagram = client_part(self.image, self.client, tuple(int(1.5 * n) for n in IMAGE1))
        self.assertTrue(dark(diagram.getpixel((300, 308))), "the diagram's base line")
        columns = [
            tuple(diagram.crop((x, 0, x + 1, diagram.height)).getdata())
            for x in range(diagram.width)
        ]
        rows = [
            tuple(diagram.crop((0, y, diagram.width, y + 1)).getdata())
            for y in range(diagram.height)
        ]
        for name, lines in (("columns", columns), ("rows", rows)):
            inked = [(a, b) for a, b in zip(lines, lines[1:]) if any(dark(pixel) for pixel in a)]
            repeated = sum(a == b for a, b in inked)
            print(
                f"\ndiagram at 150 %: {repeated} of {len(inked)} neighbouring {name}"
                " with lines equal",
                file=sys.stderr,
            )
            self.assertLess(
                repeated, len(inked) // 10, f"the diagram's {name} are repeated as in a stretch"
            )
        # The sketch is drawn at the screen's pixels: black lines on white, nothing in between.
        sketch = client_part(self.image, self.client, (795, 495, 540, 255))
        self.assertEqual(set(sketch.getdata()), {(0, 0, 0), WHITE})
        self.assertTrue(dark(self.at(*within(IMAGE2, 188, 209), 1.5)), "the sketch's base")

    def test_at_twice_the_pixel_density_everything_doubles_crisply(self):
        self.show(screen=(2048, 1400), resources="Xft.dpi:\t192")
        self.assertEqual(self.client[2:], (1840, 1146))
        self.shot("real_window_2x.png")
        self.assertEqual(self.at(450, 370, 2), PALE_YELLOW)
        self.assertAlmostEqual(self.explanation_rows_apart(), 15 * EXPLANATION_PITCH, delta=1)
        # The diagram comes from its picture of twice the size, one device pixel each.
        diagram = Image.open(DIAGRAM_2X).convert("RGB")
        shown = client_part(self.image, self.client, tuple(2 * n for n in IMAGE1))
        self.assertEqual(list(shown.getdata()), list(diagram.getdata()), "the diagram at 762 x 528")
        # The sketch is doubled pixel for pixel, not smoothed: each of its pixels covers a
        # uniform 2 x 2 block, across the frame and the inside.
        left, top = within(IMAGE2, 0, 100)
        for y in range(top, top + 10):
            for x in range(left, left + 6):
                block = {
                    self.at(x, y, 2),
                    self.image.getpixel((self.client[0] + 2 * x + 1, self.client[1] + 2 * y)),
                    self.image.getpixel((self.client[0] + 2 * x, self.client[1] + 2 * y + 1)),
                    self.image.getpixel((self.client[0] + 2 * x + 1, self.client[1] + 2 * y + 1)),
                }
                self.assertEqual(len(block), 1, f"picture pixel ({x}, {y}) is a 2 x 2 block")
        self.assertTrue(dark(self.at(*within(IMAGE1, 200, 205), 2)))


if __name__ == "__main__":
    main()
