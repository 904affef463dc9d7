#!/usr/bin/env python3
"""Screenshots of the paper tape as a user works with it, to compare two
builds pixel for pixel: a 60-row tape as loaded, after Print (the new row
brought into view), Trace, three wheel steps up, a click on a row, ten
clicks on the scroll bar's down arrow (back at the end), a click on the
scroll bar above its handle (a page up) and Clear; then a full tape
(100,000 rows) as loaded, after wheel steps down, and after Print on the
full tape (the oldest 1,000 rows dropped, the new row in view).

Usage: DISPLAY=:57 bench/face/tape_screens.py BUILD_DIR OUT_DIR
then e.g. for f in BEFORE/*.png; do compare -metric AE $f AFTER/${f##*/} null:; echo; done
The display as for measure_process.py; a fresh HOME for each start.
"""
import os
import subprocess
import sys
import tempfile
import time

import measure_process as mp
from measure_tape import FULL_ROWS, settings_showing_tape, tape_text

# Places on the tape panel, from its top-right corner (the window's).
BUTTONS = {"Print": -215, "Trace": -155, "Copy": -95, "Clear": -35}
SCROLL_BAR_X = -14


def window_corner():
    """The window's top-right corner: the last lit pixel of the row below
    the menu bar, and the first lit row of that column."""
    row = mp.grab(0, mp.SCREEN_CENTRE[1], 1600, 1)
    right = max(i for i in range(1600) if row[i * 4:i * 4 + 4] != b"\0\0\0\0")
    column = mp.grab(right - 5, 0, 1, 1200)
    top = next(i for i in range(1200) if column[i * 4:i * 4 + 4] != b"\0\0\0\0")
    column = mp.grab(right - 5, top, 1, 1200 - top)
    bottom = top + max(i for i in range(1200 - top) if column[i * 4:i * 4 + 4] != b"\0\0\0\0")
    return right, top, bottom


def wheel(x, y, button, steps):
    mp.XTST.XTestFakeMotionEvent(mp.DPY, -1, x, y, 0)
    for _ in range(steps):
        mp.XTST.XTestFakeButtonEvent(mp.DPY, button, 1, 0)
        mp.XTST.XTestFakeButtonEvent(mp.DPY, button, 0, 0)
    mp.X11.XFlush(mp.DPY)


def shoot(out, name):
    time.sleep(0.8)
    subprocess.run(["import", "-window", "root", os.path.join(out, name + ".png")], check=True)


def session(build, out, settings, tape, shots):
    home = tempfile.mkdtemp(prefix="qx9-screens-")
    data = os.path.join(home, ".local/share/NorvikSoftware/Norvik-QX9")
    os.makedirs(data)
    with open(os.path.join(data, "Settings.txt"), "w") as f:
        f.write(settings)
    with open(os.path.join(data, "PaperData.txt"), "wb") as f:
        f.write(tape)
    proc = mp.start([os.path.join(build, "norvik-qx9")], home)
    mp.wait_painted(proc)
    time.sleep(1)
    right, top, bottom = window_corner()
    button_y = bottom - 24
    list_at = (right - 125, top + 200)
    for name, action in shots:
        if action in BUTTONS:
            mp.click(right + BUTTONS[action], button_y)
        elif action == "row":
            mp.click(*list_at)
        elif action == "arrow-down":
            for _ in range(10):
                mp.click(right + SCROLL_BAR_X, bottom - 59)
                time.sleep(0.2)
        elif action == "page-up":
            mp.click(right + SCROLL_BAR_X, list_at[1])
        elif action:
            wheel(*list_at, *action)
        shoot(out, name)
    mp.stop(proc)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    build, out = sys.argv[1:]
    os.makedirs(out, exist_ok=True)
    settings = settings_showing_tape(build, tempfile.mkdtemp(prefix="qx9-screens-"))
    rows = [("[ √x ] =", "+1.4142"), ("", "+4.0000"), ("RUN→", ""),
            ("a very long keystroke text that is cut", "+123,456,789.0000 and more text")]
    small = "".join(f"{k}\t{d}\n" for _ in range(15) for k, d in rows).encode()
    session(build, out, settings, small,
            [("1-loaded", None), ("2-print", "Print"), ("3-trace", "Trace"), ("4-wheel-up", (4, 3)),
             ("5-click-row", "row"), ("5a-arrow-down", "arrow-down"), ("5b-page-up", "page-up"),
             ("6-clear", "Clear")])
    session(build, out, settings, tape_text(FULL_ROWS),
            [("7-full-loaded", None), ("8-full-wheel-down", (5, 10)), ("9-full-print", "Print")])


if __name__ == "__main__":
    main()
