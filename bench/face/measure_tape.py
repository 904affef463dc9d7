#!/usr/bin/env python3
"""Whole-process figures of the calculator with the paper tape shown, for an
empty tape, one of 30 rows (what the list shows at once), a full one
(100,000 rows) and a 200 MB tape file:

  start   time from start to the first painted frame;
  rss     resident memory (VmRSS) 1 s after the first frame;
  hwm     peak resident memory (VmHWM) by then;
  quit    SIGTERM to the end of the process, the tape unchanged since start;
  written whether the quit wrote PaperData.txt.

With --hostile, also files that no run of the calculator writes: a sparse
file of 40 GB (what a full disk's zeros look like: one endless line) and a
tape of a single 15 MB line; the start is then the time to the window with
the message about the damaged file.

Usage: DISPLAY=:57 bench/face/measure_tape.py [--runs=N] [--big-runs=N] [--hostile] BUILD_DIR [BUILD_DIR]...
Several builds (an older one against a newer one) are measured in turns,
run by run, so that a load on the machine falls on all of them alike; the
figures are medians, with each build's ratio against the first. The
display as for measure_process.py (empty, at least 1600 x 1200). Each run
starts the program with a fresh HOME whose settings show the tape.
"""
import json
import os
import shutil
import statistics
import sys
import tempfile
import time

import measure_process as mp

FULL_ROWS = 100_000
SCREENFUL_ROWS = 30
BIG_BYTES = 200 * 1000 * 1000
KEYS = ["[ √x ] =", "[ENTER]", "", "[ x² ] =", "RUN→", "[ + ] ="]


def tape_text(rows):
    return "".join(f"{KEYS[i % len(KEYS)]}\t+{i % 9973}.{i % 10000:04d}\n" for i in range(rows)).encode()


def make_files(folder, hostile=False):
    """The tape files."""
    files = {"empty": os.path.join(folder, "empty.txt"), "screenful": os.path.join(folder, "screenful.txt"),
             "full": os.path.join(folder, "full.txt"), "200 MB": os.path.join(folder, "big.txt")}
    with open(files["empty"], "wb"):
        pass
    with open(files["screenful"], "wb") as f:
        f.write(tape_text(SCREENFUL_ROWS))
    block = tape_text(FULL_ROWS)
    with open(files["full"], "wb") as f:
        f.write(block)
    with open(files["200 MB"], "wb") as f:
        for _ in range(BIG_BYTES // len(block) + 1):
            f.write(block)
    if hostile:
        files["40 GB sparse"] = os.path.join(folder, "sparse.txt")
        with open(files["40 GB sparse"], "wb") as f:
            f.truncate(40 * 1000 ** 3)
        files["15 MB line"] = os.path.join(folder, "line.txt")
        with open(files["15 MB line"], "wb") as f:
            f.write(b"[ENTER]\t+1.0000\n" + b"x" * (15 * 1000 * 1000) + b"\t+2.0000\n")
        # The most a tape file may hold and still be read: a full tape of rows of 1,000 bytes.
        files["full, 1 kB rows"] = os.path.join(folder, "wide.txt")
        with open(files["full, 1 kB rows"], "wb") as f:
            f.write((b"k" * 500 + b"\t" + b"d" * 499 + b"\n") * FULL_ROWS)
    return files


def settings_showing_tape(build, folder):
    """The settings a first run writes, with the tape shown."""
    home = tempfile.mkdtemp(prefix="qx9-tape-", dir=folder)
    proc = mp.start([os.path.join(build, "norvik-qx9")], home)
    mp.wait_painted(proc)
    time.sleep(0.5)
    mp.stop(proc)
    path = os.path.join(home, ".local/share/NorvikSoftware/Norvik-QX9/Settings.txt")
    with open(path) as f:
        settings = json.load(f)
    settings["WTape"] = True
    return json.dumps(settings)


def one_run(build, tape_file, settings, folder):
    home = tempfile.mkdtemp(prefix="qx9-tape-", dir=folder)
    data = os.path.join(home, ".local/share/NorvikSoftware/Norvik-QX9")
    os.makedirs(data)
    with open(os.path.join(data, "Settings.txt"), "w") as f:
        f.write(settings)
    paper = os.path.join(data, "PaperData.txt")
    os.link(tape_file, paper)  # a writer replaces the link, never the file behind it
    before = os.stat(paper)
    t0 = time.monotonic()
    proc = mp.start([os.path.join(build, "norvik-qx9")], home)
    try:
        start = time.monotonic() - t0 + mp.wait_painted(proc, timeout=30)
    except RuntimeError:  # frozen past the timeout: counted as never started
        mp.stop(proc)
        shutil.rmtree(home)
        return {"start": float("inf"), "rss": 0.0, "hwm": 0.0, "quit": float("inf"), "written": False}
    time.sleep(1)
    rss = mp.rss_kb(proc.pid) / 1024
    hwm = mp.status_kb(proc.pid, "VmHWM") / 1024
    t0 = time.monotonic()
    proc.terminate()
    proc.wait()
    quit_ms = (time.monotonic() - t0) * 1000
    after = os.stat(paper)
    written = (after.st_ino, after.st_mtime_ns) != (before.st_ino, before.st_mtime_ns)
    mp.stop(proc)
    shutil.rmtree(home)
    return {"start": start * 1000, "rss": rss, "hwm": hwm, "quit": quit_ms, "written": written}


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    opts = dict((a[2:].split("=", 1) + [""])[:2] for a in sys.argv[1:] if a.startswith("--"))
    if not args:
        sys.exit(__doc__)
    runs = int(opts.get("runs", 7))
    big_runs = int(opts.get("big-runs", 3))
    folder = tempfile.mkdtemp(prefix="qx9-tape-files-")
    try:
        files = make_files(folder, "hostile" in opts)
        settings = settings_showing_tape(args[0], folder)
        results = {(b, c): [] for b in args for c in files}
        for run in range(runs):
            for build in args:
                for case, path in files.items():
                    if case in ("200 MB", "40 GB sparse", "15 MB line", "full, 1 kB rows") and run >= big_runs:
                        continue
                    results[(build, case)].append(one_run(build, path, settings, folder))
        for case in files:
            if not results[(args[0], case)]:
                continue
            print(f"{case} tape:")
            first = None
            for build in args:
                rs = results[(build, case)]
                med = {k: statistics.median(r[k] for r in rs) for k in ("start", "rss", "hwm", "quit")}
                first = first or med
                written = sum(r["written"] for r in rs)
                print(f"  {build}: start {med['start']:.0f} ms ({med['start'] / first['start']:.2f}), "
                      f"VmRSS {med['rss']:.1f} MB, VmHWM {med['hwm']:.1f} MB, quit {med['quit']:.1f} ms "
                      f"({med['quit'] / first['quit']:.2f}), file written in {written} of {len(rs)} quits")
        for build in args:
            e, f = (results[(build, c)] for c in ("empty", "full"))
            m = {k: (statistics.median(r[k] for r in e), statistics.median(r[k] for r in f))
                 for k in ("start", "rss", "quit")}
            print(f"{build}: full against empty: start {m['start'][1] / m['start'][0]:.2f}x, "
                  f"VmRSS +{m['rss'][1] - m['rss'][0]:.1f} MB, quit {m['quit'][1]:.1f} ms against "
                  f"1.5 x {m['quit'][0]:.1f} + 10 = {1.5 * m['quit'][0] + 10:.1f} ms (medians of {runs})")
    finally:
        shutil.rmtree(folder)


if __name__ == "__main__":
    main()
