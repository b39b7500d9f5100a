"""The one way the sessions and the checks wait: for a state, asked again and again, up to a
time limit, with a message that tells what never came.

    window = wait_until(lambda: find_window(session), session.timeout, "no window")
"""

import time


class XSessionError(RuntimeError):
    """A step in a session that failed, or a state that never came."""


class WaitTimeout(XSessionError):
    """A state that did not come within the time allowed."""


def wait_until(probe, timeout, message, every=0.05):
    """Calls probe() until it returns a true value, every `every` seconds, and returns that value.
    Raises WaitTimeout with `message` once `timeout` seconds have passed first; the message may be
    a function, called then, to tell the state at that moment. The probe ends the wait early by
    raising, as where the program it waits on has ended."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise WaitTimeout(message() if callable(message) else message)
        time.sleep(every)
