"""Where the window should be: its whole frame on the screen and centred on it, at the size the
scale gives it or, where that is larger than the screen, at about the screen's size; where even
the unscaled window is larger than the screen, its top-left corner at the screen's. And where a
window manager put the window's frame, as the root window's events tell it.
"""

import math
import re
import subprocess
import threading

from Xlib import X
from Xlib.display import Display
from Xlib.protocol import event

from trilines_window import DESIGN_SIZE


def placement_faults(screen, scale, client, frame):
    """What is wrong with a window at `client` in a `frame` (left, top, width, height, in the
    screen's pixels) on a screen of the size `screen` at `scale`; nothing when it is right."""
    faults = []
    margins = (frame[2] - client[2], frame[3] - client[3])
    # Qt places and sizes a window in whole units of its own, each `scale` screen pixels.
    slack = math.ceil(scale)
    for axis in (0, 1):
        scaled = round(DESIGN_SIZE[axis] * scale)
        room = screen[axis] - margins[axis]
        size = client[2 + axis]
        if DESIGN_SIZE[axis] > room:
            # Not even the unscaled window fits: it keeps that size, from the screen's corner.
            if size != DESIGN_SIZE[axis]:
                faults.append(f"client {client[2:]}: not the unscaled size")
            if frame[axis] != 0:
                faults.append(f"frame {frame}: a window larger than the screen not at its corner")
            continue
        if scaled <= room and abs(size - scaled) > slack:
            faults.append(f"client {client[2:]}: not the scaled size")
        if scaled > room and size < room - 3 * slack:
            # Made smaller to fit, by whole units and with one to spare.
            faults.append(f"client {client[2:]}: not the screen's size")
        if frame[axis] < 0 or frame[axis] + frame[2 + axis] > screen[axis]:
            faults.append(f"frame {frame}: not on the screen")
        if abs(frame[axis] - (screen[axis] - frame[2 + axis]) // 2) > slack:
            faults.append(f"frame {frame}: not centred")
    return faults


def placed_text(result):
    """The client's and the frame's size and the frame's place, from a result that begins with
    (client, frame), for a table of cases; or what went wrong with the case."""
    if isinstance(result, AssertionError):
        return str(result)
    client, frame = result[:2]
    return f"{client[2]:4} x {client[3]:<4}  {frame[2]:4} x {frame[3]:<4} at {frame[0]}, {frame[1]}"


def wait_until_placed(session, window, scale):
    """(client, frame) of the window once it is placed right for good; a busy window manager may
    tell the frame, and the window move into it, a good while after the window appeared. Right
    once, it must still be right when the program and the window manager have handled all that
    came before: a later move away is a fault too."""
    screen = (session.width, session.height)
    last = {}

    def placed():
        try:
            last["client"], last["frame"] = session.client_rect(window), session.frame_rect(window)
        except Exception as error:  # the frame not announced yet
            last["faults"] = [str(error)]
            return False
        last["faults"] = placement_faults(screen, scale, last["client"], last["frame"])
        return not last["faults"]

    try:
        session.wait_until(placed, "never placed right")
    except Exception:
        raise AssertionError(
            f"the window was never placed right: {'; '.join(last['faults'])}"
        ) from None
    right = last["client"], last["frame"]
    wait_until_handled(session, window)
    if not placed():
        raise AssertionError(
            f"the window was placed right, client {right[0]} in frame {right[1]}, and then "
            f"moved away: {'; '.join(last['faults'])}"
        )
    return last["client"], last["frame"]


def wait_until_handled(session, window):
    """Waits until the program and then the window manager have handled every event and request
    that reached the X server before: what they do about the frame's last word is done."""
    connection = Display(session.display)
    try:
        ping, protocols = (connection.intern_atom(n) for n in ("_NET_WM_PING", "WM_PROTOCOLS"))
        root = connection.screen().root
        # Qt sends its answers to pings to the root window for those that hear of its structure.
        root.change_attributes(event_mask=X.StructureNotifyMask)
        client = connection.create_resource_object("window", window)
        # The program answers a ping as it reads it, and may only then act on the events read
        # with it: its answer to a second ping comes after that work.
        for stamp in (1, 2):
            client.send_event(
                event.ClientMessage(
                    window=client, client_type=protocols, data=(32, [ping, stamp, window, 0, 0])
                )
            )
            _wait_for_event(
                session,
                connection,
                lambda e: e.type == X.ClientMessage
                and e.window == root
                and list(e.data[1][:2]) == [ping, stamp],
                "the program never answered a ping",
            )
        # A window manager handles what comes to it in order, and grants the requests of a window
        # it does not manage: once it has resized a window of ours, it has handled the program's
        # requests that came before.
        ours = root.create_window(0, 0, 1, 1, 0, X.CopyFromParent, event_mask=X.StructureNotifyMask)
        ours.configure(width=2)
        _wait_for_event(
            session,
            connection,
            lambda e: e.type == X.ConfigureNotify and e.window == ours and e.width == 2,
            "the window manager never granted a resize",
        )
        ours.destroy()
        connection.sync()
    finally:
        connection.close()


def _wait_for_event(session, connection, matches, message):
    """Waits for an event on the connection that `matches`, passing over the others."""

    def came():
        while connection.pending_events():
            if matches(connection.next_event()):
                return True
        return False

    session.wait_until(came, message)


class RootEvents:
    """What xev reports of the root window's children (frames created, configured, mapped) from
    the moment it listens until it is stopped."""

    def __init__(self, session):
        self.lines = []
        self.process = session.start_process(
            ["stdbuf", "-oL", "xev", "-root", "-event", "substructure", "-event", "property"],
            stdout=subprocess.PIPE,
            text=True,
        )
        self.reader = threading.Thread(target=lambda: self.lines.extend(self.process.stdout))
        self.reader.start()

        # xev has begun to listen once it reports a change of the root window's properties.
        def heard():
            session.run(
                "xprop",
                "-root",
                "-f",
                "TRILINES_LISTENING",
                "8s",
                "-set",
                "TRILINES_LISTENING",
                "yes",
            )
            return any("TRILINES_LISTENING" in line for line in self.lines)

        session.wait_until(heard, "xev does not listen")

    def stop(self):
        self.process.terminate()
        self.reader.join()
        return "".join(self.lines)


def placements(events, frame):
    """Where the window manager put the frame, in order: 'map' for its mapping, (x, y) for its
    making and each move or resize it made."""
    found = []
    for kind, window, x, y in re.findall(
        r"(CreateNotify|ConfigureNotify|MapNotify) event, serial \d+, synthetic NO, "
        r"window 0x[0-9a-f]+,\s*(?:event|parent) 0x[0-9a-f]+, window (0x[0-9a-f]+),"
        r"(?: \((-?\d+),(-?\d+)\))?",
        events,
    ):
        if int(window, 16) == frame:
            found.append("map" if kind == "MapNotify" else (int(x), int(y)))
    return found


def moves_after_map(events, frame):
    """Where the frame went after it was mapped, other than where it was mapped."""
    placed = placements(events, frame)
    mapped = placed.index("map")
    return [at for at in placed[mapped + 1 :] if at != placed[mapped - 1]]
