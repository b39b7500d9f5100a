"""Prints, as JSON, what the accessibility tree of the session's desktop tells of the window
titled CAPTION of the process PID: {"states": [...], "texts": {name: text}} for its named text
objects, or null while no such window is there. The process counts: mutter's client that draws
its X11 frames shows a frame of the same title, holding the title bar's buttons.

Usage: accessible_window.py CAPTION PID   (with the session's DBUS_SESSION_BUS_ADDRESS)
"""

import json
import sys

import pyatspi


def texts(node, found):
    for child in node:
        if child is None:
            continue
        if child.getRole() == pyatspi.ROLE_TEXT and child.name:
            text = child.queryText()
            found[child.name] = text.getText(0, text.characterCount)
        texts(child, found)
    return found


def window(caption, process):
    desktop = pyatspi.Registry.getDesktop(0)
    for application in desktop:
        if application is None or application.get_process_id() != process:
            continue
        for frame in application:
            if (
                frame is not None
                and frame.getRole() == pyatspi.ROLE_FRAME
                and frame.name == caption
            ):
                return {
                    "states": sorted(
                        pyatspi.stateToString(state) for state in frame.getState().getStates()
                    ),
                    "texts": texts(frame, {}),
                }
    return None


if __name__ == "__main__":
    print(json.dumps(window(sys.argv[1], int(sys.argv[2]))))
