"""Presses keys on mutter's keyboard through its remote desktop interface, as a user's keyboard
would: each line read ("alt+F4") is pressed in order and released in reverse, then "pressed" is
written. The remote desktop session lives as long as this program.

Usage: remote_keyboard.py   (with the session's DBUS_SESSION_BUS_ADDRESS)
"""

import sys

from gi.repository import Gio, GLib

from desktop_session import wait_until

SERVICE = "org.gnome.Mutter.RemoteDesktop"
SESSION = SERVICE + ".Session"
KEYSYMS = {"alt": 0xFFE9, "F4": 0xFFC1}


def call(bus, path, interface, method, args=None, reply=None):
    return bus.call_sync(
        SERVICE,
        path,
        interface,
        method,
        args,
        reply and GLib.VariantType(reply),
        Gio.DBusCallFlags.NONE,
        5000,
        None,
    )


def start_session(bus, timeout=10):
    """A started remote desktop session; mutter offers the interface a moment after it starts."""
    refused = None

    def created():
        nonlocal refused
        try:
            return call(
                bus, "/org/gnome/Mutter/RemoteDesktop", SERVICE, "CreateSession", reply="(o)"
            ).unpack()[0]
        except GLib.Error as error:
            refused = error
            return None

    path = wait_until(created, timeout, lambda: f"no remote desktop session: {refused}", every=0.1)
    call(bus, path, SESSION, "Start")
    return path


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    session = start_session(bus)
    for line in sys.stdin:
        keys = [KEYSYMS[name] for name in line.strip().split("+")]
        for pressed, order in ((True, keys), (False, reversed(keys))):
            for keysym in order:
                call(
                    bus,
                    session,
                    SESSION,
                    "NotifyKeyboardKeysym",
                    GLib.Variant("(ub)", (keysym, pressed)),
                )
        print("pressed", flush=True)


if __name__ == "__main__":
    main()
