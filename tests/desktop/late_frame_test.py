"""The window centred in its frame whenever the window manager's word on the frame comes: openbox
and metacity, each on a 1920 x 1080 screen at 100, 150 and 200 %, behind a proxy that makes them
late in one of four ways:

- after the map: their word on the frame reaches the window 0.3 s after they mapped it, and the
  window moves into its frame then;
- busy a moment: they hear of the window's request for its frame 0.3 s late, before they map it,
  and the window waits for their answer, so the frame never moves once mapped;
- busy long: 1.5 s late, longer than the window waits; meanwhile it is mapped where it would be
  without a frame, and the window manager first reports a size it had before;
- no frame at first: they answer the window's request with no frame, and tell the real frame as
  they map the window (as mutter does, whose frames are drawn by a client of its own) or 0.3 s
  after, and the window moves into it then.

And once more without a proxy but with the CPU contended: the session on two cores with as many
busy workers beside it.

Usage: late_frame_test.py PATH_TO_TRILINES
"""

import os
import sys
import unittest

from desktop_check import PROGRAM, main
from desktop_session import XSession
from placement import RootEvents, moves_after_map, placed_text, wait_until_placed
from side_by_side import outcome, run_side_by_side
from trilines_window import TrilinesWindow

SCREEN = (1920, 1080)
# metacity reads its settings through dconf, on the session's bus.
WINDOW_MANAGERS = {"openbox": None, "metacity": ["metacity"]}
WAYS = {
    "after the map": {"after_map": 0.3},
    "busy a moment": {"busy": 0.3},
    "busy long": {"busy": 1.5},
    "no frame, map": {"no_frame_before_map": 0},
    "no frame, later": {"no_frame_before_map": 0.3},
    "contended": None,
}
CASES = [
    (manager, percent, way)
    for way in WAYS
    for manager in WINDOW_MANAGERS
    for percent in (100, 150, 200)
]


def workers_cpu_time(load):
    """{worker's pid: the CPU time it has used, in clock ticks} of stress-ng's workers."""
    with open(f"/proc/{load.pid}/task/{load.pid}/children") as children:
        workers = children.read().split()
    used = {}
    for worker in workers:
        try:
            with open(f"/proc/{worker}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except FileNotFoundError:  # ended meanwhile
            continue
        used[int(worker)] = int(fields[11]) + int(fields[12])  # utime, stime
    return used


def run(manager, percent, way):
    """The placed window's client and frame, where its frame moved after it was mapped, whether
    its frame was told late, and for the contended case the CPU time stress-ng's workers used
    while the window was placed (None for the others: no such load)."""
    cores = os.sched_getaffinity(0)
    if way == "contended":
        # Processes started from this thread share its cores: the server, the window manager, the
        # program and the busy workers.
        os.sched_setaffinity(0, sorted(cores)[:2])
    try:
        with XSession(
            width=SCREEN[0],
            height=SCREEN[1],
            window_manager=WINDOW_MANAGERS[manager],
            late_frame=WAYS[way],
        ) as session:
            load, before = None, {}
            if way == "contended":
                load = session.start_process(
                    ["stress-ng", "--quiet", "--cpu", "2", "--timeout", "120"]
                )

                def both_workers_running():
                    before.clear()
                    before.update(workers_cpu_time(load))
                    return len(before) == 2

                session.wait_until(both_workers_running, "stress-ng never had its two workers")
            session.set_resources(f"Xft.dpi:\t{96 * percent // 100}")
            root_events = RootEvents(session)
            window = TrilinesWindow.start(session, PROGRAM, LC_ALL="C.UTF-8")
            proxy = session.late_frame_proxy
            if proxy:
                # Placed for no frame, the window looks placed before the window manager's late
                # word on its frame has come.
                session.wait_until(
                    lambda: window.id in proxy.late,
                    "the proxy never passed on the window manager's word on the frame",
                )
            client, frame = wait_until_placed(session, window.id, percent / 100)
            moves = moves_after_map(root_events.stop(), session.toplevel(window.id))
            late = session.late_frame_proxy.late if session.late_frame_proxy else {}
            used = None
            if load:
                after = workers_cpu_time(load)
                # The same workers, all the while: none ended and none began again.
                used = (
                    sum(after[w] - before[w] for w in before)
                    if after.keys() == before.keys()
                    else 0
                )
            return client, frame, moves, window.id in late, used
    finally:
        os.sched_setaffinity(0, cores)


class LateFrame(unittest.TestCase):
    def test_each_way_the_window_ends_centred_in_its_frame(self):
        results = run_side_by_side(run, CASES)
        print(
            "\nwindow manager  scale  way             client         frame"
            "                  load's CPU ticks",
            file=sys.stderr,
        )
        for (manager, percent, way), result in zip(CASES, results):
            load = "" if isinstance(result, AssertionError) or result[4] is None else result[4]
            print(
                f"{manager:15} {percent:3} %  {way:15} {placed_text(result)}  {load}",
                file=sys.stderr,
            )
        for (manager, percent, way), result in zip(CASES, results):
            with self.subTest(window_manager=manager, scale=percent, way=way):
                _, _, moves, told_late, load_used = outcome(self, result)
                if way == "contended":
                    self.assertGreater(load_used, 0, "the busy workers did not run")
                if WAYS[way]:
                    self.assertTrue(told_late, "the proxy did not make the window manager late")
                if way == "busy a moment":
                    self.assertEqual(moves, [], "the frame moved after it was mapped")


if __name__ == "__main__":
    main()
