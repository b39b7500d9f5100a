"""Times Trilines against its floors on a real X server (Xvfb with openbox), from outside.

    on_screen.py BUILD_DIR [RUNS [SOAK_STEPS]]

For each program: a reference picture of its finished window first, then RUNS runs (31 unless
told) alternated program by program (the order turns each run), each measured by screen_clock:
exec to the first frame equal to the reference and the resident memory then; in the first
eleven runs also Up and Down keys in the focused L2 to the first changed pixels of the report
(in the bare window, which only fills the report's place, to the changed pixels there), and the
diagram's JPEG decodes over the start, covering and uncovering the diagram and a resize.
A start-up varies by several milliseconds from run to run on a busy machine, hence more runs of
it. Prints the medians and the ratios, then soaks the window with SOAK_STEPS key steps (100,000
unless told; 0 for none), each repainted on the screen.
"""

import json
import os
import statistics
import subprocess
import sys
import tempfile

from desktop_session import XSession
from trilines_window import DESIGN_SIZE, IMAGE1, L2_RECT, MEMO1_RECT, text_field

KEYS = 6
COVERS = 3
INTERACTIVE_RUNS = 11


def main():
    build = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 31
    soak_steps = int(sys.argv[3]) if len(sys.argv) > 3 else 100_000
    clock = os.path.join(build, "bench/on_screen/screen_clock")
    counter = os.path.join(build, "bench/on_screen/libjpeg_decode_count.so")
    # Places in the client area: the text of L2, the report (Memo1), the diagram (Image1).
    keys = ["--focus", place(text_field(L2_RECT)), "--watch", place(MEMO1_RECT)]
    keys += ["--keys", str(KEYS)]
    interactive = keys + ["--diagram", place(IMAGE1), "--covers", str(COVERS)]
    programs = [
        ("Trilines", [os.path.join(build, "app/trilines")], interactive),
        ("stock widgets", [os.path.join(build, "bench/on_screen/stock_window")], interactive),
        ("bare window", bare_window(build), keys),
    ]
    results = {name: [] for name, _, _ in programs}
    with XSession() as session, tempfile.TemporaryDirectory() as work:

        def clock_run(mode, name, program, options):
            decodes = os.path.join(work, "decodes")
            if os.path.exists(decodes):
                os.remove(decodes)
            reference = os.path.join(work, name.replace(" ", "_") + ".ref")
            env = session.env(LD_PRELOAD=counter, TRILINES_JPEG_DECODES=decodes, LC_ALL="C.UTF-8")
            done = subprocess.run(
                [clock, mode, reference, *options, "--", *program],
                env=env,
                capture_output=True,
                text=True,
                timeout=120,
            )
            if done.returncode != 0:
                raise RuntimeError(f"{name}: {done.stderr.strip()}")
            if mode == "reference":
                return None
            result = json.loads(done.stdout)
            if "--diagram" in options:
                with open(decodes) if os.path.exists(decodes) else open(os.devnull) as log:
                    result["decodes"] = sum(1 for _ in log)
            return result

        for name, program, _ in programs:
            clock_run("reference", name, program, [])
        for run in range(runs):
            turn = run % len(programs)
            for name, program, options in programs[turn:] + programs[:turn]:
                results[name].append(
                    clock_run("run", name, program, options if run < INTERACTIVE_RUNS else [])
                )
            print(f"run {run + 1} of {runs} done", file=sys.stderr)
        report(results, runs)
        if soak_steps:
            print(f"\nSoak on the same X server, {soak_steps} key steps:", flush=True)
            subprocess.run(
                [os.path.join(build, "bench/main_window/window_soak"), str(soak_steps)],
                env=session.env(),
                check=True,
            )


def place(numbers):
    """A place or a point as the benchmark's programs take it: "X,Y,WIDTH,HEIGHT" or "X,Y"."""
    return ",".join(map(str, numbers))


def bare_window(build):
    """The command of the bare window, of the program's size with the report where it has it."""
    return [
        os.path.join(build, "bench/on_screen/bare_window"),
        place(DESIGN_SIZE),
        place(MEMO1_RECT),
    ]


def median(values):
    return statistics.median(values) if values else float("nan")


def report(results, runs):
    def figures(name):
        runs_of = results[name]
        keys = [key for result in runs_of for key in result["keys_ms"][1:]]
        return {
            "startup": median([r["startup_ms"] for r in runs_of]),
            "first": median([r["first_pixels_ms"] for r in runs_of]),
            "memory": median([r["resident_kB"] for r in runs_of]) / 1024,
            "first key": median([r["keys_ms"][0] for r in runs_of if r["keys_ms"]]),
            "key": median(keys),
            "decodes": max([r["decodes"] for r in runs_of if "decodes" in r], default=float("nan")),
        }

    ours, stock, bare = figures("Trilines"), figures("stock widgets"), figures("bare window")
    rows = [
        ("exec to the finished window", "startup", "ms"),
        ("exec to the window's first pixels", "first", "ms"),
        ("resident memory at the finished window", "memory", "MiB"),
        ("first Up key to changed report pixels", "first key", "ms"),
        ("later Up/Down keys to changed pixels", "key", "ms"),
        ("JPEG decodes, most in a run (start, covers, resize)", "decodes", ""),
    ]
    print(
        f"\nOn Xvfb with openbox, medians of {runs} alternated runs each; keys and decodes in "
        f"{min(runs, INTERACTIVE_RUNS)} of them ({KEYS - 1} later keys a run):"
    )
    print(f"  {'':<52} {'Trilines':>9} {'stock':>9} {'ratio':>6} {'bare':>9} {'ratio':>6}")
    for title, key, unit in rows:

        def cell(value):
            return f"{value:9.1f}" if value == value else f"{'-':>9}"

        def ratio(floor):
            return (
                f"{ours[key] / floor[key]:6.2f}"
                if floor[key] == floor[key] and floor[key]
                else f"{'-':>6}"
            )

        print(
            f"  {title + (' (' + unit + ')' if unit else ''):<52} {cell(ours[key])} "
            f"{cell(stock[key])} {ratio(stock)} {cell(bare[key])} {ratio(bare)}"
        )


if __name__ == "__main__":
    main()
