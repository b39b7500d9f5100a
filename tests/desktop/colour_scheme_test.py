"""The window under the colour schemes of Debian's desktops, on a real X server (Xvfb with openbox):
the light default, KDE's Breeze Dark and a black high-contrast scheme (Qt's KDE theme reading
kdeglobals, as in a Plasma session), and GNOME's dark Adwaita (Qt's GTK platform theme). Every text
reads on its own background (contrast 4.5 or more), and the scheme shows in the window's
background, so that a scheme that did not apply cannot pass for one that did.

Usage: colour_scheme_test.py PATH_TO_TRILINES [SCREENSHOT_DIR]
"""

import os
import shutil
import sys
import unittest
from collections import Counter

from desktop_check import PROGRAM, SHOTS, main
from desktop_session import XSession
from placement import wait_until_placed
from side_by_side import outcome, run_side_by_side
from trilines_window import TrilinesWindow, client_part

HERE = os.path.dirname(os.path.abspath(__file__))
KDE_SESSION = {"XDG_CURRENT_DESKTOP": "KDE", "KDE_FULL_SESSION": "true", "KDE_SESSION_VERSION": "5"}
SCHEMES = {
    # name: (kdeglobals to use, environment, the window background it gives or None for "dark")
    "light": (None, {}, None),
    "Breeze Dark": ("/usr/share/color-schemes/BreezeDark.colors", KDE_SESSION, (42, 46, 50)),
    "high contrast black": (os.path.join(HERE, "high_contrast_black.kdeglobals"), KDE_SESSION, (0, 0, 0)),
    "GNOME Adwaita dark": (None, {"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita:dark"}, None),
}
# Where each text lies in the client area, at 96 dpi. The explanation leaves out its first line's
# start, where the caret blinks, and the report its scroll bar.
TEXTS = {
    "Label1": (688, 510, 23, 20), "Label2": (536, 296, 21, 20), "Label3": (808, 296, 21, 20),
    "Memo2 (explanation)": (25, 50, 470, 330), "StaticText1 (credit line)": (0, 556, 920, 17),
    "Memo1 (report)": (10, 410, 470, 125), "L1 digits": (714, 512, 36, 18),
    "Image2 (sketch)": (560, 330, 300, 170),
}
WINDOW_BACKGROUND = (510, 400)


def luminance(pixel):
    def linear(channel):
        c = channel / 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = map(linear, pixel)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(one, other):
    a, b = sorted((luminance(one), luminance(other)))
    return (b + 0.05) / (a + 0.05)


def text_contrast(picture):
    """The contrast of a text against its background: the picture's commonest colour against the
    colour that stands out most from it."""
    colours = Counter(picture.getdata())
    background = colours.most_common(1)[0][0]
    return max(contrast(colour, background) for colour in colours)


def measure(scheme):
    """The window's background and the contrast of each text, from a screenshot."""
    kdeglobals, env, _ = SCHEMES[scheme]
    with XSession() as session:
        if kdeglobals:
            os.makedirs(os.path.join(session.home, "config"), exist_ok=True)
            shutil.copy(kdeglobals, os.path.join(session.home, "config", "kdeglobals"))
        window = TrilinesWindow.start(session, PROGRAM, SHOTS, LC_ALL="C.UTF-8", **env)
        client = wait_until_placed(session, window.id, 1)[0]
        shot = window.drawn_screenshot(f"scheme-{scheme.replace(' ', '-').lower()}.png")
        return (shot.getpixel((client[0] + WINDOW_BACKGROUND[0], client[1] + WINDOW_BACKGROUND[1])),
                {name: text_contrast(client_part(shot, client, rect)) for name, rect in TEXTS.items()})


class ColourSchemes(unittest.TestCase):
    def test_every_text_reads_on_its_background_in_every_scheme(self):
        results = dict(zip(SCHEMES, run_side_by_side(measure, [(scheme,) for scheme in SCHEMES])))
        measured = [s for s in SCHEMES if not isinstance(results[s], AssertionError)]
        print("\ncontrast of each text on its background", file=sys.stderr)
        print(f"{'':28}" + "".join(f"{scheme:>21}" for scheme in measured), file=sys.stderr)
        for name in TEXTS:
            print(f"{name:28}" + "".join(f"{results[s][1][name]:21.2f}" for s in measured), file=sys.stderr)
        for scheme, result in results.items():
            with self.subTest(scheme=scheme):
                background, contrasts = outcome(self, result)
                expected = SCHEMES[scheme][2]
                if expected:
                    self.assertEqual(background, expected, "the scheme's window background")
                elif scheme == "light":
                    self.assertGreater(luminance(background), 0.7, f"a light background, not {background}")
                else:
                    self.assertLess(luminance(background), 0.1, f"a dark background, not {background}")
                for name, ratio in contrasts.items():
                    self.assertGreaterEqual(ratio, 4.5, name)


if __name__ == "__main__":
    main()
