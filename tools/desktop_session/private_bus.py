"""Runs a test script on a D-Bus session bus of its own, as assistive technology needs one.

Call it first, before anything connects to a bus:

    from desktop_session import private_bus
    private_bus.run_script_on_private_bus()

The script runs again under dbus-run-session, with a runtime folder of its own: the AT-SPI bus
that starts there on demand keeps its socket in that folder, so tests can run side by side.
"""

import os
import shutil
import subprocess
import sys
import tempfile

MARK = "TRILINES_PRIVATE_BUS"


def run_script_on_private_bus():
    if os.environ.get(MARK):
        return
    runtime = tempfile.mkdtemp(prefix="trilines-bus-")
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime, **{MARK: "1"})
    try:
        code = subprocess.run(
            ["dbus-run-session", "--", sys.executable, os.path.abspath(sys.argv[0]), *sys.argv[1:]],
            env=env,
        ).returncode
    finally:
        shutil.rmtree(runtime, ignore_errors=True)
    sys.exit(code)
