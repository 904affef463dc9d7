#!/usr/bin/env python3
"""How often the calculator wakes at rest, with its window active (the key
field has the focus, as when a user works with it), the panels hidden and
then the paper tape and the memory view shown.

For each build and case: the program is started with a fresh HOME, its
window activated by a click on the maker's name, the panels opened with
their menu keys, then left alone; over the next 10 s it counts the times
each thread was put on a CPU and the CPU time they used, from
/proc/PID/task/*/schedstat. Builds and cases are interleaved; the figures
are medians over the rounds.

Usage: DISPLAY=:61 bench/app/measure_rest.py BUILD_DIR [OTHER_BUILD_DIR] [--rounds=N]
The display must be empty (no window manager) and at least 1600 x 1200;
the X helpers are those of bench/face/measure_process.py.
"""
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "face"))
import measure_process as mp  # noqa: E402

SCALE = 0.3
LOGO = (2190, 260)  # on the face, at design size: nothing there takes a click


def schedstat(pid):
    """Wake-ups and CPU nanoseconds of the whole process, summed over its threads."""
    wakes = cpu = 0
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                ran, _, slices = (int(v) for v in f.read().split())
        except OSError:
            continue  # the thread has just ended
        wakes += slices
        cpu += ran
    return wakes, cpu


def rest(build, keys):
    proc = mp.start([os.path.join(build, "norvik-qx9")])
    mp.wait_painted(proc)
    time.sleep(1)
    x, y = mp.find_panel()
    mp.click(x + int(LOGO[0] * SCALE), y + int(LOGO[1] * SCALE))
    time.sleep(0.5)
    for k in keys:
        mp.key(k)
        time.sleep(0.5)
    mp.XTST.XTestFakeMotionEvent(mp.DPY, -1, 1599, 1199, 0)  # the pointer off the window
    mp.X11.XFlush(mp.DPY)
    time.sleep(1.5)
    w0, c0 = schedstat(proc.pid)
    time.sleep(10)
    w1, c1 = schedstat(proc.pid)
    mp.stop(proc)
    return w1 - w0, (c1 - c0) / 1e6


def main():
    builds = [a for a in sys.argv[1:] if not a.startswith("--")]
    rounds = next((int(a.split("=", 1)[1]) for a in sys.argv[1:] if a.startswith("--rounds=")), 3)
    if not builds:
        sys.exit(__doc__)
    cases = [("panels hidden", []), ("tape + memory shown", ["ctrl+t", "ctrl+m"])]
    results = {(b, c): [] for b in builds for c, _ in cases}
    for _ in range(rounds):
        for b in builds:
            for case, keys in cases:
                results[(b, case)].append(rest(b, keys))
    for (b, case), values in results.items():
        wakes = statistics.median(v[0] for v in values)
        cpu = statistics.median(v[1] for v in values)
        print(f"{b}, {case}: {wakes:.0f} wake-ups, {cpu:.2f} ms CPU in 10 s at rest "
              f"(medians of {rounds}; wake-ups {', '.join(str(v[0]) for v in values)})")


if __name__ == "__main__":
    main()
