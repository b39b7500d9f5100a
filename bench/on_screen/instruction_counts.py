"""Counts the instructions each program runs from its exec to the end of its first complete
paint, on a real X server (Xvfb with openbox), under valgrind's callgrind; then those of one key
step of Trilines with its repaint, the mean of six (bench/main_window/step_instructions.cpp).

    instruction_counts.py BUILD_DIR

Wall-clock start-ups vary by several milliseconds from batch to batch on a shared machine; the
instructions to the first frame do not, so they show where the time goes. Each program's first
paint is its finished window (Trilines writes its first report before that paint), so the count
is taken when Qt's repaint manager first returns from painting and flushing the window.
"""

import os
import subprocess
import sys
import tempfile

from desktop_session import XSession, wait_until
from on_screen import bare_window

FIRST_PAINT = "QWidgetRepaintManager::paintAndFlush()"


def instructions(session, program, work):
    """Instructions from the exec to the end of the first paint, from callgrind's first dump."""
    output = os.path.join(work, os.path.basename(program[0]))
    run = session.start_process(
        [
            "valgrind",
            "--tool=callgrind",
            f"--dump-after={FIRST_PAINT}",
            f"--callgrind-out-file={output}",
            *program,
        ],
        LC_ALL="C.UTF-8",
    )
    first_dump = output + ".1"

    def totals():
        """The dump's count, once callgrind has written all of it."""
        if not os.path.exists(first_dump):
            return None
        with open(first_dump) as dump:
            return next((int(line.split()[1]) for line in dump if line.startswith("totals:")), None)

    painted_nothing = f"{program[0]} painted nothing under callgrind"

    def counted():
        count = totals()
        if count is None and run.poll() is not None:
            raise RuntimeError(painted_nothing)
        return count

    count = wait_until(counted, 120, painted_nothing, every=0.2)
    run.kill()
    run.wait()
    return count


def step_instructions(session, program, work):
    """The mean of the six steps the program counts between its own callgrind requests."""
    output = os.path.join(work, "steps")
    subprocess.run(
        [
            "valgrind",
            "--tool=callgrind",
            "--instr-atstart=no",
            f"--callgrind-out-file={output}",
            program,
        ],
        env=session.env(LC_ALL="C.UTF-8"),
        check=True,
        timeout=300,
        stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL,
    )
    with open(output + ".1") as dump:
        return next(int(line.split()[1]) for line in dump if line.startswith("totals:")) / 6


def main():
    build = os.path.abspath(sys.argv[1])
    programs = [
        ("Trilines", [os.path.join(build, "app/trilines")]),
        ("stock widgets", [os.path.join(build, "bench/on_screen/stock_window")]),
        ("bare window", bare_window(build)),
    ]
    with XSession() as session, tempfile.TemporaryDirectory() as work:
        counts = {name: instructions(session, program, work) for name, program in programs}
        steps = os.path.join(build, "bench/main_window/step_instructions")
        step = step_instructions(session, steps, work)
    ours = counts["Trilines"]
    print("\nInstructions from the exec to the end of the first complete paint (callgrind):")
    for name, count in counts.items():
        ratio = f"   ratio {ours / count:5.2f}" if name != "Trilines" else ""
        print(f"  {name:<14} {count / 1e6:8.1f} M{ratio}")
    print(f"One key step of Trilines with its repaint (the mean of six): {step / 1e6:.2f} M")


if __name__ == "__main__":
    main()
