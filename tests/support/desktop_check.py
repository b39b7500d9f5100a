"""The command line every check in tests/desktop takes, read when this is imported, and the
checks' main:

    NAME_test.py PATH_TO_TRILINES [SCREENSHOT_DIR [TEST_NAME...]]

PROGRAM and SHOTS are absolute paths; SHOTS is None where no folder is named, and screenshots
then go to the session's home. TEST_NAMEs choose test classes or methods, as on unittest's own
command line.
"""

import os
import sys
import unittest

PROGRAM = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else None
SHOTS = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else None


def main():
    if PROGRAM is None:
        sys.exit(
            f"usage: {os.path.basename(sys.argv[0])} PATH_TO_TRILINES"
            " [SCREENSHOT_DIR [TEST_NAME...]]"
        )
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
    unittest.main(module="__main__", argv=sys.argv[:1] + sys.argv[3:], verbosity=2)
