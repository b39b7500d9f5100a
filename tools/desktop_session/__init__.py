"""Throw-away desktop sessions in which the built or installed program runs as on a user's
desktop and is driven from outside: XSession (Xvfb with openbox, or another window manager,
optionally behind the late-frame proxy) and WaylandSession (mutter or weston, headless);
private_bus, for a script that needs a D-Bus session bus of its own; and wait_until, the one way
they and the checks wait for a state.

The checks in tests/desktop, the benchmarks in bench/on_screen and tools/check-package use it,
their callers (ctest, tools/benchmarks, tools/cross-test, tools/check-package) setting PYTHONPATH
to tests/support and tools, where it and the checks' own modules lie.
"""

from .waiting import WaitTimeout, XSessionError, wait_until
from .xsession import XSession
from .wayland_session import WaylandSession

__all__ = ["WaitTimeout", "WaylandSession", "XSession", "XSessionError", "wait_until"]
