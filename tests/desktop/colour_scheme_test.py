"""The window under the colour schemes of Debian's desktops, on a real X server (Xvfb with openbox):
the light default, KDE's Breeze Dark and a black high-contrast scheme (Qt's KDE theme reading
kdeglobals, as in a Plasma session), and GNOME's dark Adwaita (Qt's GTK platform theme). Every text
reads on its own background (contrast 4.5 or more), and the scheme shows in the window's
background, so that a scheme that did not apply cannot pass for one that did.

Usage: colour_scheme_test.py PATH_TO_TRILINES [SCREENSHOT_DIR]
"""

import configparser
import os
import shutil
import subprocess
import sys
import unittest
from collections import Counter

from desktop_check import PROGRAM, SHOTS, main
from desktop_session import XSession
from placement import wait_until_placed
from side_by_side import outcome, run_side_by_side
from trilines_window import (
    IMAGE2,
    L1_RECT,
    LABEL1_RECT,
    LABEL2_RECT,
    LABEL3_RECT,
    MEMO1_RECT,
    MEMO2_RECT,
    SPIN_EDGE,
    STATIC_TEXT1_RECT,
    TrilinesWindow,
    client_part,
    within,
)

HERE = os.path.dirname(os.path.abspath(__file__))
BREEZE_DARK = "/usr/share/color-schemes/BreezeDark.colors"


def plasma_version():
    """The major version of the release's Plasma, which a Plasma session announces: that of the
    package with its colour schemes."""
    package = subprocess.run(
        ["dpkg-query", "-S", BREEZE_DARK], capture_output=True, text=True, check=True
    ).stdout.split(":")[0]
    version = subprocess.run(
        ["dpkg-query", "-W", "-f=${Version}", package], capture_output=True, text=True, check=True
    ).stdout
    return version.split(":")[-1].split(".")[0]


def window_background(scheme_file):
    """The window background a KDE colour scheme gives, read from its file."""
    scheme = configparser.ConfigParser(interpolation=None, strict=False)
    scheme.optionxform = str
    scheme.read(scheme_file)
    return tuple(int(channel) for channel in scheme["Colors:Window"]["BackgroundNormal"].split(","))


KDE_SESSION = {
    "XDG_CURRENT_DESKTOP": "KDE",
    "KDE_FULL_SESSION": "true",
    "KDE_SESSION_VERSION": plasma_version(),
}
SCHEMES = {
    # name: (kdeglobals to use, environment)
    "light": (None, {}),
    "Breeze Dark": (BREEZE_DARK, KDE_SESSION),
    "high contrast black": (os.path.join(HERE, "high_contrast_black.kdeglobals"), KDE_SESSION),
    "GNOME Adwaita dark": (None, {"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita:dark"}),
}
# Where each text lies in the client area, at 96 dpi. The explanation leaves out its first line's
# start, where the caret blinks, and the report its scroll bar.
TEXTS = {
    "Label1": within(LABEL1_RECT, 0, 0, 23, 20),
    "Label2": LABEL2_RECT,
    "Label3": LABEL3_RECT,
    "Memo2 (explanation)": within(MEMO2_RECT, 17, 42, 470, 330),
    "StaticText1 (credit line)": STATIC_TEXT1_RECT,
    "Memo1 (report)": within(MEMO1_RECT, 2, 2, 470, 125),
    "L1 digits": within(L1_RECT, SPIN_EDGE, SPIN_EDGE, 36, 18),
    "Image2 (sketch)": within(IMAGE2, 40, 42, 300, 170),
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
    kdeglobals, env = SCHEMES[scheme]
    with XSession() as session:
        if kdeglobals:
            os.makedirs(os.path.join(session.home, "config"), exist_ok=True)
            shutil.copy(kdeglobals, os.path.join(session.home, "config", "kdeglobals"))
        window = TrilinesWindow.start(session, PROGRAM, SHOTS, LC_ALL="C.UTF-8", **env)
        client = wait_until_placed(session, window.id, 1)[0]
        shot = window.drawn_screenshot(f"scheme-{scheme.replace(' ', '-').lower()}.png")
        return (
            shot.getpixel((client[0] + WINDOW_BACKGROUND[0], client[1] + WINDOW_BACKGROUND[1])),
            {name: text_contrast(client_part(shot, client, rect)) for name, rect in TEXTS.items()},
        )


class ColourSchemes(unittest.TestCase):
    def test_every_text_reads_on_its_background_in_every_scheme(self):
        results = dict(zip(SCHEMES, run_side_by_side(measure, [(scheme,) for scheme in SCHEMES])))
        measured = [s for s in SCHEMES if not isinstance(results[s], AssertionError)]
        print("\ncontrast of each text on its background", file=sys.stderr)
        print(f"{'':28}" + "".join(f"{scheme:>21}" for scheme in measured), file=sys.stderr)
        for name in TEXTS:
            print(
                f"{name:28}" + "".join(f"{results[s][1][name]:21.2f}" for s in measured),
                file=sys.stderr,
            )
        for scheme, result in results.items():
            with self.subTest(scheme=scheme):
                background, contrasts = outcome(self, result)
                kdeglobals = SCHEMES[scheme][0]
                if kdeglobals:
                    self.assertEqual(
                        background, window_background(kdeglobals), "the scheme's window background"
                    )
                elif scheme == "light":
                    self.assertGreater(
                        luminance(background), 0.7, f"a light background, not {background}"
                    )
                else:
                    self.assertLess(
                        luminance(background), 0.1, f"a dark background, not {background}"
                    )
                for name, ratio in contrasts.items():
                    self.assertGreaterEqual(ratio, 4.5, name)


if __name__ == "__main__":
    main()
