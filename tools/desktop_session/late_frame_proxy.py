"""A real window manager whose word on the frame comes late: a proxy between it and the X server.

The window manager connects to the proxy's display instead of the server's, in one of three ways:

- after_map=SECONDS: each of its requests passes unchanged but one: where it sets a window's
  _NET_FRAME_EXTENTS, the proxy has it set a property of another name instead, and sets
  _NET_FRAME_EXTENTS itself with the same value that long after the window manager mapped the
  window. No request is dropped, so the numbering of its requests and their replies stays right.
- busy=SECONDS: everything passes unchanged, but the window manager hears of a window's request
  for its frame (_NET_REQUEST_FRAME_EXTENTS) that much later, and of everything after it, as a
  window manager busy with something else does.
- no_frame_before_map=SECONDS: as after_map, but where the window manager sets a window's
  _NET_FRAME_EXTENTS before it mapped the window (its answer to the request), the proxy has it set
  0, 0, 0, 0 there, as mutter does that has its frames drawn by a client of its own.

Everything else the window manager does (its frame, its answers, its moves) stays its own.

    proxy = LateFrameProxy(":5", after_map=0.3)   # XSession(late_frame={"after_map": 0.3})
    ... start the window manager on proxy.display ...
    proxy.late   # {window: (left, right, top, bottom)} announced late
"""

import os
import socket
import struct
import subprocess
import threading
import time

CHANGE_PROPERTY, MAP_WINDOW = 18, 8
REPLY, GENERIC_EVENT, CLIENT_MESSAGE = 1, 35, 33
HELD_NAME = "_TRILINES_HELD_FRAME_EXTENTS"


def atom(display, name):
    """The number of the atom `name` on the display, interned if it was not yet."""
    env = dict(os.environ, DISPLAY=display)
    # A root property that holds the atom interns it, and goes again.
    for change in (
        ["-f", "_TRILINES_ATOM", "32a", "-set", "_TRILINES_ATOM", name],
        ["-remove", "_TRILINES_ATOM"],
    ):
        subprocess.run(
            ["xprop", "-root", *change], env=env, capture_output=True, check=True, timeout=10
        )
    out = subprocess.run(
        ["xlsatoms", "-name", name], env=env, capture_output=True, text=True, check=True, timeout=10
    ).stdout
    return int(out.split()[0])


class LateFrameProxy:
    def __init__(self, display, after_map=None, busy=None, no_frame_before_map=None):
        self.server_display, self.busy = display, busy
        self.no_frame_before_map = no_frame_before_map is not None
        self.after_map = no_frame_before_map if self.no_frame_before_map else after_map
        self.frame_extents = atom(display, "_NET_FRAME_EXTENTS")
        self.frame_request = atom(display, "_NET_REQUEST_FRAME_EXTENTS")
        self.held_atom = atom(display, HELD_NAME)
        self.late = {}
        self._held = {}  # window: extents not yet released
        self._mapped, self._timed = set(), set()
        self._lock = threading.Lock()
        self._listener, self.display, self._lock_file = self._listen()
        self._closing = False
        self._threads = [threading.Thread(target=self._accept, daemon=True)]
        self._threads[0].start()

    # The X server's conventions: a lock file naming the owner's process, then the socket.
    @staticmethod
    def _listen():
        for number in range(600, 700):
            lock = f"/tmp/.X{number}-lock"
            try:
                fd = os.open(lock, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o444)
            except FileExistsError:
                continue
            os.write(fd, f"{os.getpid():10d}\n".encode())
            os.close(fd)
            path = f"/tmp/.X11-unix/X{number}"
            listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            try:
                listener.bind(path)
            except OSError:
                listener.close()
                os.unlink(lock)
                continue
            listener.listen(8)
            return listener, f":{number}", lock
        raise RuntimeError("no free display number for the proxy")

    def close(self):
        self._closing = True
        path = self._listener.getsockname()
        self._listener.close()
        for name in (path, self._lock_file):
            try:
                os.unlink(name)
            except FileNotFoundError:
                pass

    def _accept(self):
        number = self.server_display.lstrip(":")
        while not self._closing:
            try:
                client, _ = self._listener.accept()
            except OSError:
                return
            server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            server.connect(f"/tmp/.X11-unix/X{number}")
            for target in (
                lambda: self._events(server, client),
                lambda: self._requests(client, server),
            ):
                thread = threading.Thread(target=target, daemon=True)
                thread.start()
                self._threads.append(thread)

    @staticmethod
    def _copy(source, sink):
        try:
            while chunk := source.recv(65536):
                sink.sendall(chunk)
        except OSError:
            pass
        finally:
            for end in (source, sink):
                try:
                    end.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass

    @staticmethod
    def _reader(source):
        buffer = bytearray()

        def take(count):
            while len(buffer) < count:
                chunk = source.recv(65536)
                if not chunk:
                    raise EOFError
                buffer.extend(chunk)
            taken = bytes(buffer[:count])
            del buffer[:count]
            return taken

        return take

    def _events(self, server, client):
        """The server's replies, events and errors to the window manager, one by one."""
        take = self._reader(server)
        order = "<"  # as the window manager's setup says; little-endian on the machines here
        try:
            setup = take(8)
            client.sendall(setup + take(4 * struct.unpack(order + "H", setup[6:8])[0]))
            stalled = set()
            while True:
                message = take(32)
                code = message[0] & 0x7F
                if code in (REPLY, GENERIC_EVENT):
                    message += take(4 * struct.unpack_from(order + "I", message, 4)[0])
                elif code == CLIENT_MESSAGE and self.busy is not None:
                    window, kind = struct.unpack_from(order + "II", message, 4)
                    if kind == self.frame_request and window not in stalled:
                        stalled.add(window)
                        time.sleep(self.busy)
                        with self._lock:
                            self.late[window] = None
                client.sendall(message)
        except (EOFError, OSError):
            self._copy(server, client)

    def _requests(self, client, server):
        """The window manager's requests to the server, one by one."""
        take = self._reader(client)
        try:
            setup = take(12)
            order = "<" if setup[0:1] == b"l" else ">"
            name_length, data_length = struct.unpack(order + "HH", setup[6:10])

            def pad(n):
                return (n + 3) & ~3

            server.sendall(setup + take(pad(name_length) + pad(data_length)))
            while True:
                header = take(4)
                length = struct.unpack(order + "H", header[2:4])[0]
                if length == 0:  # BIG-REQUESTS: the length follows, counting itself
                    extended = take(4)
                    length = struct.unpack(order + "I", extended)[0]
                    request = bytearray(header + extended + take(4 * length - 8))
                    body = 8
                else:
                    request = bytearray(header + take(4 * length - 4))
                    body = 4
                self._look_at(request, body, order)
                server.sendall(request)
        except (EOFError, OSError):
            self._copy(client, server)  # closes both ends

    def _look_at(self, request, body, order):
        opcode = request[0]
        if self.after_map is None:
            return
        with self._lock:
            if opcode == CHANGE_PROPERTY:
                window, prop, _, fmt = struct.unpack_from(order + "IIIB", request, body)
                if prop != self.frame_extents or fmt != 32 or window in self.late:
                    return
                count = struct.unpack_from(order + "I", request, body + 16)[0]
                self._held[window] = struct.unpack_from(order + f"{count}I", request, body + 20)
                if self.no_frame_before_map and window not in self._mapped:
                    struct.pack_into(order + f"{count}I", request, body + 20, *[0] * count)
                else:
                    struct.pack_into(order + "I", request, body + 4, self.held_atom)
            elif opcode == MAP_WINDOW:
                window = struct.unpack_from(order + "I", request, body)[0]
                self._mapped.add(window)
            else:
                return
            if window in self._held and window in self._mapped and window not in self._timed:
                self._timed.add(window)
                timer = threading.Timer(self.after_map, self._release, (window,))
                timer.daemon = True
                timer.start()

    def _release(self, window):
        # The window manager's newer words on the window are held until its last one is set, so
        # that none is overtaken by an older one. xprop runs without the lock: it may have to wait
        # for the window manager to ungrab the server, whose requests pass through the lock.
        released = None
        while True:
            with self._lock:
                if self._closing:
                    return
                extents = self._held.pop(window, None)
                if extents is None:
                    self.late[window] = released
                    return
            env = dict(os.environ, DISPLAY=self.server_display)
            subprocess.run(
                [
                    "xprop",
                    "-id",
                    str(window),
                    "-f",
                    "_NET_FRAME_EXTENTS",
                    "32c",
                    "-set",
                    "_NET_FRAME_EXTENTS",
                    ",".join(map(str, extents)),
                ],
                env=env,
                capture_output=True,
                timeout=10,
            )
            released = extents
