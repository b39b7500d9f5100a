"""The installed program started once in a fresh X session (Xvfb with openbox, 1280 x 1024), for
tools/check-package: its window must appear, and Alt+F4 pressed as a user presses it must end the
program with exit status 0. Exits with 1 otherwise.

Usage: check_installed_window.py PROGRAM TITLE
"""

import signal
import sys

from desktop_session import XSession, XSessionError

WINDOW_SECONDS = 30  # for the window to appear
CLOSE_SECONDS = 10  # for the program to end once Alt+F4 is first pressed
PRESS_EVERY = 2


def main(program, title):
    with XSession(width=1280, height=1024, timeout=WINDOW_SECONDS) as session:
        # Its output goes where check-package's goes.
        running = session.start_process([program], stdout=None, stderr=None)
        try:
            window = session.wait_for_window(title)
        except XSessionError:
            print(f'check-package: no window named "{title}" appeared', file=sys.stderr)
            return 1
        print(f"check-package: window {window} is shown", flush=True)

        def alt_f4():
            session.run("xdotool", "windowactivate", "--sync", str(window), check=False)
            session.xdotool("key", "--clearmodifiers", "alt+F4")

        presses = session.press_until_ended(
            running, alt_f4, every=PRESS_EVERY, timeout=CLOSE_SECONDS
        )
        if running.poll() is None:
            print("check-package: the program did not end after Alt+F4", file=sys.stderr)
            return 1
        print(
            f"check-package: Alt+F4 pressed {presses} time(s); the program ended with exit status "
            f"{running.returncode}",
            flush=True,
        )
        return 0 if running.returncode == 0 else 1


if __name__ == "__main__":
    # check-package's time limit ends this script by SIGTERM; the session goes with it.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("check-package: out of time"))
    try:
        sys.exit(main(*sys.argv[1:3]))
    except XSessionError as error:
        print(f"check-package: {error}", file=sys.stderr)
        sys.exit(1)
