"""The window of one build against that of another, pixel for pixel, for tools/cross-test: each
program is started alone in a fresh X session of the same settings (Xvfb with openbox,
1024 x 768 at 96 dpi), and once its window is placed and its first sketch drawn, the whole screen
is taken at a moment when the explanation's caret is not drawn: the caret blinks, so screenshots
are taken until two differ only inside the caret's place, and of those two the one whose
differing pixels are lighter is the one without it. The two programs' screenshots must then be
equal in every pixel, the caret's place included; with --blend-steps N a pixel may differ by up
to N steps in each colour channel, and how many do is printed. Exits with 1 otherwise, leaving
the screenshots and their difference in SHOT_DIR.

Usage: compare_window_pictures.py [--blend-steps N] REFERENCE_PROGRAM PROGRAM SHOT_DIR
"""

import argparse
import os
import signal
import sys

from PIL import ImageChops, ImageStat

from desktop_session import XSession, XSessionError
from placement import wait_until_placed
from trilines_window import TrilinesWindow, apex_drawn

# Where the explanation's caret blinks, in the client area at 96 dpi: its first line's start.
CARET_BOX = (0, 0, 25, 45)
# A slow machine (an emulated one) paints late and blinks slowly.
TIMEOUT = 120


def inside(box, outer):
    return box[0] >= outer[0] and box[1] >= outer[1] and box[2] <= outer[2] and box[3] <= outer[3]


def screen_without_caret(program, shots, name):
    """The whole screen with the program's window placed and drawn, at a moment when the caret
    is not drawn."""
    with XSession(timeout=TIMEOUT) as session:
        window = TrilinesWindow.start(session, program, shots, LC_ALL="C.UTF-8")
        client, _ = wait_until_placed(session, window.id, 1)
        caret = (
            client[0] + CARET_BOX[0],
            client[1] + CARET_BOX[1],
            client[0] + CARET_BOX[2],
            client[1] + CARET_BOX[3],
        )
        shot = window.drawn_screenshot(f"{name}.png")
        phases = {}

        def both_phases():
            nonlocal shot
            later = window.screenshot(f"{name}.png")
            box = ImageChops.difference(shot, later).getbbox()
            if box is None:
                return False
            if inside(box, caret) and apex_drawn(later, client):
                phases["one"], phases["other"], phases["box"] = shot, later, box
                return True
            # Something else changed too (a paint still going on): start again from this one.
            shot = later
            return False

        session.wait_until(both_phases, f"{name}: the caret never blinked", timeout=TIMEOUT)
        one, other, box = phases["one"], phases["other"], phases["box"]
        lighter = ImageStat.Stat(one.crop(box)).sum[0] > ImageStat.Stat(other.crop(box)).sum[0]
        picture = one if lighter else other
        picture.save(os.path.join(shots, f"{name}.png"))
        print(f"compare: {name}: the caret blinks in {box}; took the screen without it", flush=True)
        return picture


def main(reference, program, shots, blend_steps):
    os.makedirs(shots, exist_ok=True)
    expected = screen_without_caret(reference, shots, "reference")
    seen = screen_without_caret(program, shots, "cross-built")
    difference = ImageChops.difference(expected, seen)
    box = difference.getbbox()
    if box is None:
        print(
            f"compare: {program} shows the same {seen.size[0]} x {seen.size[1]} screen as "
            f"{reference}, pixel for pixel",
            flush=True,
        )
        return 0
    steps = [max(pixel) for pixel in difference.getdata()]
    differing = sum(1 for step in steps if step)
    if max(steps) <= blend_steps:
        print(
            f"compare: {program} shows the screen of {reference} but for {differing} pixels within "
            f"{box} that differ by at most {max(steps)} step(s) of a channel",
            flush=True,
        )
        return 0
    difference.point(lambda value: 255 if value else 0).save(os.path.join(shots, "difference.png"))
    print(
        f"compare: {program} differs from {reference} in {differing} pixels within {box}, by up "
        f"to {max(steps)} step(s) of a channel; see {shots}/difference.png",
        file=sys.stderr,
    )
    return 1


if __name__ == "__main__":
    arguments = argparse.ArgumentParser(usage=__doc__.split("Usage: ")[1].strip())
    arguments.add_argument("--blend-steps", type=int, default=0)
    arguments.add_argument("reference")
    arguments.add_argument("program")
    arguments.add_argument("shots")
    options = arguments.parse_args()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("compare: out of time"))
    try:
        sys.exit(main(options.reference, options.program, options.shots, options.blend_steps))
    except XSessionError as error:
        print(f"compare: {error}", file=sys.stderr)
        sys.exit(1)
