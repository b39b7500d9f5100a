"""Real assistive-technology clients for an XSession: an AT-SPI client (pyatspi) and Orca.

Both need the session bus that the program talks to: a test script runs on a bus of its own
(private_bus.py), where the AT-SPI bus and registry start on demand.

    with XSession() as session:
        client = AtspiClient(session)     # and client.close() when done
        session.start(PROGRAM, **client.program_env())
        app = client.application("trilines")
        spin = client.find(app, "spin button", "L1")
        client.wait_for_event("focus:", lambda e: e.source == spin)

    orca = Orca(session)              # before the program, as a screen reader runs already
    orca.wait_for_speech("Report text.")
"""

import os
import re
import sys
import threading
import time

import gi

from desktop_session import XSessionError, wait_until

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
import pyatspi  # noqa: E402


def bus_env():
    """The private session bus of the test, for the programs it starts."""
    address = os.environ.get("DBUS_SESSION_BUS_ADDRESS")
    if not address:
        raise XSessionError("no session bus: see private_bus.py")
    return {"DBUS_SESSION_BUS_ADDRESS": address}


def _pump(seconds=0.02):
    """Delivers the AT-SPI events that arrive within `seconds`, as they come."""
    context = GLib.MainContext.default()
    over = []
    GLib.timeout_add(int(seconds * 1000), lambda: over.append(True) and False)
    while not over:
        context.iteration(True)


class Event:
    """An AT-SPI event as it arrived: its type, source object and details."""

    def __init__(self, event):
        self.type, self.source = event.type, event.source
        self.detail1, self.detail2, self.any_data = event.detail1, event.detail2, event.any_data

    def __repr__(self):
        try:
            source = f"{self.source.getRoleName()} {self.source.name!r}"
        except Exception:  # a source may be gone already
            source = "(gone)"
        return f"<{self.type} from {source} {self.detail1} {self.any_data!r}>"


class AtspiClient:
    """Listens to the AT-SPI events of the session and finds the program's objects."""

    EVENTS = (
        "focus:",
        "object:state-changed:focused",
        "object:property-change:accessible-value",
        "object:text-changed",
        "object:text-caret-moved",
    )

    def __init__(self, session, timeout=None):
        self.session = session
        self.timeout = timeout or session.timeout
        self.events = []
        pyatspi.Registry.registerEventListener(self._record, *self.EVENTS)

    def close(self):
        pyatspi.Registry.deregisterEventListener(self._record, *self.EVENTS)

    @staticmethod
    def program_env():
        """Environment for a Qt program that talks to this client without a screen reader
        announcing itself first."""
        return {**bus_env(), "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}

    def _record(self, event):
        self.events.append(Event(event))

    def settle(self):
        """Delivers the events the program sent before its last answer: the bus keeps their
        order, so they have arrived."""
        _pump()

    def wait_until(self, condition, message, timeout=None):
        """wait_until with the client's time limit unless told, the events that came delivered
        before each look."""

        def delivered_and_true():
            _pump()
            return condition()

        return wait_until(delivered_and_true, timeout or self.timeout, message, every=0)

    def wait_for_event(self, kind, matches=lambda event: True, since=0, timeout=None):
        """The first event of the kind (a prefix of its type) from `since` on that matches."""

        def found():
            return next(
                (e for e in self.events[since:] if e.type.startswith(kind) and matches(e)), None
            )

        return self.wait_until(
            found, lambda: f"no {kind} event came; seen: {self.events[since:]}", timeout
        )

    def application(self, name):
        """The accessible application of that name, once it has shown a window."""

        def found():
            desktop = pyatspi.Registry.getDesktop(0)
            for index in range(desktop.childCount):
                app = desktop.getChildAtIndex(index)
                if app is not None and app.name == name and app.childCount > 0:
                    return app
            return None

        return self.wait_until(found, f"no accessible application {name!r}")

    @staticmethod
    def descendants(root):
        for index in range(root.childCount):
            child = root.getChildAtIndex(index)
            if child is None:
                continue
            yield child
            yield from AtspiClient.descendants(child)

    def find(self, root, role, name):
        """The one object below root with that role name and accessible name."""
        matches = [o for o in self.descendants(root) if o.getRoleName() == role and o.name == name]
        if len(matches) != 1:
            raise XSessionError(f"{len(matches)} objects are a {role} named {name!r}")
        return matches[0]

    @staticmethod
    def states(obj):
        """The names of the object's states, as AT-SPI spells them ("editable", "read only")."""
        return {pyatspi.stateToString(state) for state in obj.getState().getStates()}

    @staticmethod
    def text(obj):
        text = obj.queryText()
        return text.getText(0, text.characterCount)

    @staticmethod
    def write_text(obj, text):
        """Asks the object over D-Bus to take `text` through EditableText, whether or not it
        says it has that interface; True when it reports success."""
        try:
            return bool(Atspi.EditableText.set_text_contents(obj, text))
        except GLib.Error:
            return False


class Orca:
    """The Orca screen reader running in the session, with what it speaks read from its debug
    output. Speech goes nowhere: Orca logs each utterance before it hands it to a speech
    server, and without one it logs them all the same."""

    # Orca refuses to start while another Orca of the same user runs, on any display and bus;
    # this one is alone on its own, so it starts without that check (named otherOrcas up to Orca
    # 48, other_orcas since).
    LAUNCH = (
        "import runpy, sys\n"
        "orca = runpy.run_path('/usr/bin/orca', run_name='orca_launcher')\n"
        "orca['main'].__globals__.update(otherOrcas=lambda: [], other_orcas=lambda: [])\n"
        "sys.exit(orca['main']())\n"
    )
    # The utterance in quotes, then what each version adds after it: Orca 43 a voice name and the
    # voice's settings straight after the quote, Orca 48 a space before them, Orca 51 settings
    # that go on over the next lines.
    SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\w+)?\s*(?:\{.*)?$")

    def __init__(self, session, timeout=None):
        self.session = session
        self.timeout = timeout or session.timeout
        self.lines = []
        # No speech server starts for it, also where one could find a sound device.
        config = os.path.join(session.env()["XDG_CONFIG_HOME"], "speech-dispatcher")
        os.makedirs(config, exist_ok=True)
        with open(os.path.join(config, "speechd.conf"), "w") as settings:
            settings.write("DisableAutoSpawn\n")
        # Orca writes its debug output line by line only to a terminal.
        controller, terminal = os.openpty()
        self.process = session.start_process(
            [
                sys.executable,
                "-c",
                self.LAUNCH,
                "--debug-file=/dev/stdout",
                "--disable=braille",
                "--disable=main-window",
                "--disable=splash-window",
            ],
            stdout=terminal,
            stderr=terminal,
            **bus_env(),
        )
        os.close(terminal)
        threading.Thread(target=self._read, args=(controller,), daemon=True).start()
        self.wait_for_speech("Screen reader on.")

    def _read(self, controller):
        pending = b""
        while True:
            try:
                chunk = os.read(controller, 65536)
            except OSError:  # the terminal closes with Orca
                break
            if not chunk:
                break
            *complete, pending = (pending + chunk).split(b"\n")
            self.lines.extend(line.decode(errors="replace").rstrip("\r") for line in complete)
        os.close(controller)

    def spoken(self):
        """Every utterance so far, in order."""
        return [m.group(1) for m in map(self.SPOKEN.search, list(self.lines)) if m]

    @staticmethod
    def matches(utterance, wanted):
        """Whether the utterance is the one wanted, a string or a pattern. The full stop that
        Orca 48 and before write where a phrase ends in a pause is left out by Orca 51; what it
        says is the same."""
        utterance = utterance.removesuffix(".")
        if isinstance(wanted, re.Pattern):
            return wanted.fullmatch(utterance) is not None
        return utterance == wanted.removesuffix(".")

    def wait_until_quiet(self, quiet=0.8, timeout=None):
        """Waits until Orca has said nothing new for `quiet` seconds: a busy Orca may still be
        telling of the control before, a description after its name, say."""
        first = count = len(self.spoken())
        since = time.monotonic()

        def quiet_long_enough():
            nonlocal count, since
            if len(self.spoken()) != count:
                count, since = len(self.spoken()), time.monotonic()
            return time.monotonic() - since >= quiet

        wait_until(
            quiet_long_enough,
            timeout or self.timeout,
            lambda: f"Orca never fell quiet; it spoke {self.spoken()[first:]}",
        )

    def wait_for_speech(self, *utterances, since=0, timeout=None):
        """Waits until Orca has spoken the utterances in this order (others may come between)
        from utterance `since` on, and returns all it spoke from there up to the last of them.
        An utterance is a string or a compiled pattern that the whole utterance matches."""

        def heard():
            spoken = self.spoken()[since:]
            position = 0
            for wanted in utterances:
                position = next(
                    (
                        index + 1
                        for index in range(position, len(spoken))
                        if self.matches(spoken[index], wanted)
                    ),
                    None,
                )
                if position is None:
                    return None
            return spoken[:position]

        def not_heard():
            return f"Orca did not speak {utterances}; it spoke {self.spoken()[since:]}"

        def heard_while_running():
            result = heard()
            if result is None and self.process.poll() is not None:
                raise XSessionError(not_heard())
            return result

        return wait_until(heard_while_running, timeout or self.timeout, not_heard)
