#!/usr/bin/env python3
"""Whole-process figures of the calculator on an X display (Xvfb).

  idle    CPU ticks (utime + stime) over 10 s with the window open, at rest,
          at several scales, without and with the panels;
  rss     resident memory 1 s after start, and after f, g and opening the
          memory view;
  frame   time from start to the first painted frame, against a bare Qt 6
          window of the same size shown by qx9facebench --bare-window;
  keys    key press to changed display pixels, for a digit and for +;
  quit    SIGTERM to the end of the process with a full memory (a 999-line
          program, 100 registers, five 10 x 10 matrices, written by
          qx9panelbench --write-full-memory), the memory file written;
  presses CPU time (all threads, by schedstat) of 300 typed keys, 1 and
          BackSpace with 8 ms between keys (xdotool), against a bare Qt
          label that shows the typed keys (qx9facebench --bare-label) and,
          when it is installed, the peer free42dec; interleaved runs;
  typed   typed key (1, then + after Return) to changed display pixels,
          the calculator and free42dec on the screen together, interleaved;
  fullsize  View > Maximum Size on a screen larger than the face's design
          size: the window's size just after and once a snap would have
          come, against QX9_BASELINE's builds, interleaved.
  large   resident memory through a visit to a large face: at the start,
          after Minimum Size (Ctrl+1) and fifteen Increase Size (Ctrl and
          keypad +) with a digit typed after each, after 300 typed keys at
          that size, and back at Minimum Size; and the peak (VmHWM). Run
          at the device pixel ratio QX9_RATIO (QT_SCALE_FACTOR, 2 by
          default) with QX9_DIGITS display digits (10 by default), for the
          build and the QX9_BASELINE builds in interleaved runs (QX9_RUNS).

Usage: DISPLAY=:57 bench/face/measure_process.py BUILD_DIR [idle|rss|frame|keys|quit|presses|typed|fullsize|large]...
(set QX9_BARE_WINDOW to another build's qx9facebench to measure an older
calculator against the same bare window and label, and QX9_BASELINE to
other builds' norvik-qx9 (separated by :) to type into them in the same
interleaved runs;
QX9_RUNS sets the number of interleaved runs of presses, 5 by default;
QX9_PRESS_KEYS sets the keys that presses types in turn, xdotool names
separated by blanks ("f" measures the prefix that lights the labels),
"1 BackSpace" by default;
QX9_CPUS=LIST starts every program on those processors, as taskset -c,
which steadies the figures on a busy machine).
The display must be empty (no window manager needed) and at least
1600 x 1200 (large shows a face of 4800 x 2800 device pixels at ratio 2,
which may reach beyond the screen's edges). Each run starts the program with a fresh HOME. Standard library
only; talks to the X server through libX11 and libXtst.
"""
import ctypes
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

X11 = ctypes.cdll.LoadLibrary("libX11.so.6")
XTST = ctypes.cdll.LoadLibrary("libXtst.so.6")


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_char)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


X11.XOpenDisplay.restype = ctypes.c_void_p
X11.XOpenDisplay.argtypes = [ctypes.c_char_p]
X11.XDefaultRootWindow.restype = ctypes.c_ulong
X11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
X11.XGetImage.restype = ctypes.POINTER(XImage)
X11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
X11.XFree.argtypes = [ctypes.c_void_p]
X11.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
X11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
X11.XFlush.argtypes = [ctypes.c_void_p]
X11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
XTST.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
XTST.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
XTST.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
X11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
X11.XStringToKeysym.restype = ctypes.c_ulong
X11.XStringToKeysym.argtypes = [ctypes.c_char_p]

DPY = X11.XOpenDisplay(None)
if not DPY:
    sys.exit("no X display (set DISPLAY)")
ROOT = X11.XDefaultRootWindow(DPY)
ALL_PLANES = 0xFFFFFFFF
Z_PIXMAP = 2


def grab(x, y, w, h):
    """The pixels of a rectangle of the screen, as bytes."""
    img = X11.XGetImage(DPY, ROOT, x, y, w, h, ALL_PLANES, Z_PIXMAP)
    if not img:
        return b""
    data = ctypes.string_at(img.contents.data, img.contents.bytes_per_line * h)
    X11.XFree(img.contents.data)
    X11.XFree(img)
    return data


def pixel(x, y):
    d = grab(x, y, 1, 1)
    return tuple(d[2::-1]) if len(d) >= 3 else (0, 0, 0)


def click(x, y):
    XTST.XTestFakeMotionEvent(DPY, -1, x, y, 0)
    XTST.XTestFakeButtonEvent(DPY, 1, 1, 0)
    XTST.XTestFakeButtonEvent(DPY, 1, 0, 0)
    X11.XFlush(DPY)


def key(combo):
    """Types a key combination such as "ctrl+m"."""
    names = combo.split("+")
    codes = [X11.XKeysymToKeycode(DPY, X11.XStringToKeysym(
        {"ctrl": b"Control_L"}.get(n, n.encode()))) for n in names]
    for c in codes:
        XTST.XTestFakeKeyEvent(DPY, c, 1, 0)
    for c in reversed(codes):
        XTST.XTestFakeKeyEvent(DPY, c, 0, 0)
    X11.XFlush(DPY)


def ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # fields 14 and 15 of the line


def status_kb(pid, field):
    """A figure of /proc/PID/status in kB (VmRSS, VmHWM, ...)."""
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return 0


def rss_kb(pid):
    return status_kb(pid, "VmRSS")


SCREEN_CENTRE = (800, 600)


def start(argv, home=None, extra_env=None):
    env = dict(os.environ, HOME=home or tempfile.mkdtemp(prefix="qx9-measure-"), **(extra_env or {}))
    env.pop("XDG_DATA_HOME", None)  # the data folder is the one below HOME
    if os.environ.get("QX9_CPUS"):  # every program on the same processors
        argv = ["taskset", "-c", os.environ["QX9_CPUS"]] + argv
    return subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def wait_painted(proc, timeout=10.0):
    """Seconds from now until the screen centre is no longer black."""
    t0 = time.monotonic()
    while time.monotonic() - t0 < timeout:
        if pixel(*SCREEN_CENTRE) != (0, 0, 0):
            return time.monotonic() - t0
        time.sleep(0.0005)
    raise RuntimeError("no window appeared")


def stop(proc):
    proc.terminate()
    try:
        proc.wait(5)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
    # The screen goes black again once the window is gone.
    t0 = time.monotonic()
    while pixel(*SCREEN_CENTRE) != (0, 0, 0) and time.monotonic() - t0 < 5:
        time.sleep(0.01)


def find_panel():
    """The top-left corner of the face: the first row of the frame's top
    edge below the menu bar, in the column at the screen centre."""
    x = SCREEN_CENTRE[0]
    column = grab(x, 0, 1, 1200)
    top = None
    for y in range(1200):
        if column[y * 4:y * 4 + 4] != b"\0\0\0\0":
            top = y
            break
    for y in range(top, 1200):
        b, g, r = column[y * 4:y * 4 + 3]
        if abs(r - 0x6c) < 12 and abs(g - 0x70) < 12 and abs(b - 0x75) < 12:
            row = grab(0, y, 1600, 1)
            left = next(i for i in range(1600) if row[i * 4:i * 4 + 4] != b"\0\0\0\0")
            return left, y
    raise RuntimeError("face not found")


def measure_idle(build):
    calc = os.path.join(build, "norvik-qx9")
    for label, keys in [("0.3", []), ("0.25", ["ctrl+1"]), ("0.4", ["ctrl+2"]), ("0.5", ["ctrl+3"]),
                        ("0.3 + tape + memory", ["ctrl+t", "ctrl+m"]),
                        ("0.5 + tape + memory", ["ctrl+3", "ctrl+t", "ctrl+m"])]:
        proc = start([calc])
        wait_painted(proc)
        time.sleep(1)
        for k in keys:
            key(k)
            time.sleep(0.5)
        time.sleep(1)
        a = ticks(proc.pid)
        time.sleep(10)
        print(f"idle {label}: {ticks(proc.pid) - a} ticks in 10 s")
        stop(proc)


def measure_rss(build):
    proc = start([os.path.join(build, "norvik-qx9")])
    t0 = time.monotonic()
    wait_painted(proc)
    time.sleep(max(0.0, 1.0 - (time.monotonic() - t0)))
    print(f"rss 1 s after start: {rss_kb(proc.pid) / 1024:.1f} MB")
    x, y = find_panel()
    s = 0.3
    for index_xy in [(285, 1200), (520, 1200)]:  # f, then g
        click(x + int((index_xy[0] + 92) * s), y + int((index_xy[1] + 70) * s))
        time.sleep(0.5)
    key("ctrl+m")
    time.sleep(1.5)
    print(f"rss after f, g and the memory view: {rss_kb(proc.pid) / 1024:.1f} MB")
    stop(proc)


def measure_frame(build, runs=7):
    calc = [os.path.join(build, "norvik-qx9")]
    bench = os.environ.get("QX9_BARE_WINDOW", os.path.join(build, "qx9facebench"))
    # The calculator's window at scale 0.3 with its menu bar.
    probe = start(calc)
    wait_painted(probe)
    time.sleep(1)
    row = grab(0, SCREEN_CENTRE[1], 1600, 1)
    lit = [i for i in range(1600) if row[i * 4:i * 4 + 4] != b"\0\0\0\0"]
    column = grab(SCREEN_CENTRE[0], 0, 1, 1200)
    litc = [i for i in range(1200) if column[i * 4:i * 4 + 4] != b"\0\0\0\0"]
    size = f"{lit[-1] - lit[0] + 1}x{litc[-1] - litc[0] + 1}"
    stop(probe)
    times = {"calculator": [], "bare Qt window": []}
    for _ in range(runs):
        for name, argv in [("calculator", calc), ("bare Qt window", [bench, f"--bare-window={size}"])]:
            t0 = time.monotonic()
            proc = start(argv)
            times[name].append(time.monotonic() - t0 + wait_painted(proc))
            stop(proc)
    calc_ms = statistics.median(times["calculator"]) * 1000
    bare_ms = statistics.median(times["bare Qt window"]) * 1000
    print(f"first frame ({size}): calculator {calc_ms:.0f} ms, bare Qt window {bare_ms:.0f} ms, "
          f"ratio {calc_ms / bare_ms:.2f} (medians of {runs})")


def measure_keys(build, trials=40):
    proc = start([os.path.join(build, "norvik-qx9")])
    wait_painted(proc)
    time.sleep(1.5)
    x, y = find_panel()
    s = 0.3
    display = (x + int(90 * s), y + int(120 * s), int(1160 * s), int(160 * s))

    def centre(kx, ky):
        return x + int((kx + 92) * s), y + int((ky + 70) * s)

    one, enter, plus = centre(1460, 970), centre(1225, 970), centre(2165, 1200)
    results = {"digit": [], "+": []}
    for _ in range(trials):
        for name, at in [("digit", one), (None, enter), ("+", plus)]:
            before = grab(*display)
            t0 = time.monotonic()
            click(*at)
            while grab(*display) == before:
                if time.monotonic() - t0 > 2:
                    raise RuntimeError("the display did not change")
            if name:
                results[name].append((time.monotonic() - t0) * 1000)
            time.sleep(0.05)
    for name, values in results.items():
        print(f"key {name} to display pixels: median {statistics.median(values):.1f} ms "
              f"(min {min(values):.1f}, max {max(values):.1f}, {len(values)} presses)")
    stop(proc)


def measure_quit(build, runs=7):
    times = []
    for _ in range(runs):
        home = tempfile.mkdtemp(prefix="qx9-measure-")
        subprocess.run([os.path.join(build, "qx9panelbench"), f"--write-full-memory={home}"], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        memory = os.path.join(home, ".local/share/NorvikSoftware/Norvik-QX9/Memory.txt")
        written = os.path.getmtime(memory)
        proc = start([os.path.join(build, "norvik-qx9")], home)
        wait_painted(proc)
        time.sleep(1)
        t0 = time.monotonic()
        proc.terminate()
        proc.wait()
        times.append((time.monotonic() - t0) * 1000)
        if os.path.getmtime(memory) == written:
            raise RuntimeError("the memory file was not written at quit")
        stop(proc)
    print(f"quit with a full memory: median {statistics.median(times):.1f} ms "
          f"(min {min(times):.1f}, max {max(times):.1f}, {runs} runs)")


def cpu_ns(pid):
    """CPU time of every thread of the process, in nanoseconds."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except OSError:
            pass
    return total


def window_of(pid, timeout=10.0):
    """The (x, y, width, height) of the largest visible window of the
    process, which is given the keyboard focus."""
    t0 = time.monotonic()
    while time.monotonic() - t0 < timeout:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                               capture_output=True, text=True).stdout.split()
        best = None
        for w in found:
            g = dict(line.split("=") for line in subprocess.run(
                ["xdotool", "getwindowgeometry", "--shell", w], capture_output=True, text=True).stdout.split())
            r = (int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"]))
            if r[2] > 50 and (best is None or r[2] * r[3] > best[2] * best[3]):
                best, window = r, w
        if best:
            focus(window)
            return best
        time.sleep(0.1)
    raise RuntimeError("no window of the peer")


def focus(window):
    """Gives the window the keyboard focus: with no window manager nobody
    else does, and the toolkits take keys only in a focused window."""
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)


def point_at(x, y):
    XTST.XTestFakeMotionEvent(DPY, -1, x, y, 0)
    X11.XFlush(DPY)


FREE42 = "/usr/bin/free42dec"


def typing_programs(build):
    """The programs typed into: name, argv and where to point."""
    progs = [("calculator", [os.path.join(build, "norvik-qx9")]),
             ("bare Qt label", [os.environ.get("QX9_BARE_WINDOW", os.path.join(build, "qx9facebench")),
                                "--bare-label=720x480"])]
    for i, other in enumerate(filter(None, os.environ.get("QX9_BASELINE", "").split(":"))):
        progs.append((f"baseline {i + 1}", [other]))
    if os.path.exists(FREE42):
        progs.append(("free42", [FREE42]))
    return progs


def measure_presses(build, runs=int(os.environ.get("QX9_RUNS", "5")), presses=300):
    turn = os.environ.get("QX9_PRESS_KEYS", "1 BackSpace").split()
    keys = (turn * presses)[:presses]
    cpu = {name: [] for name, _ in typing_programs(build)}
    for _ in range(runs):
        for name, argv in typing_programs(build):
            proc = start(argv)
            try:
                wx, wy, ww, wh = window_of(proc.pid)
                time.sleep(1.5)
                point_at(wx + ww // 2, wy + wh // 5)
                time.sleep(0.3)
                a = cpu_ns(proc.pid)
                subprocess.run(["xdotool", "key", "--delay", "8"] + keys, check=True)
                time.sleep(0.3)
                cpu[name].append((cpu_ns(proc.pid) - a) / 1e6)
            finally:
                proc.terminate()
                proc.wait()
    bare = statistics.median(cpu["bare Qt label"])
    for name, values in cpu.items():
        m = statistics.median(values)
        print(f"presses {name}: {presses} keys cost {m:.1f} ms CPU, {m / bare:.2f} x the bare label "
              f"(median of {runs}, runs {' '.join(f'{v:.0f}' for v in values)})")


def measure_typed(build, trials=36):
    calc = start([os.path.join(build, "norvik-qx9")])
    peer = None
    try:
        wait_painted(calc)
        time.sleep(1.5)
        x, y = find_panel()
        s = 0.3
        targets = {"calculator": ((x + int(90 * s), y + int(120 * s), int(1160 * s), int(160 * s)),
                                  (x + int(1200 * s), y + int(60 * s)), calc.pid)}
        if os.path.exists(FREE42):
            peer = start([FREE42])
            wx, wy, ww, wh = window_of(peer.pid)
            time.sleep(1.5)
            targets["free42"] = ((wx, wy, ww, wh * 2 // 5), (wx + ww // 2, wy + wh // 8), peer.pid)
        results = {(n, k): [] for n in targets for k in ("digit", "+")}
        for _ in range(trials):
            for name, (region, pointer, pid) in targets.items():
                window_of(pid)  # the keyboard focus
                point_at(*pointer)
                time.sleep(0.05)
                for label, k in [("digit", "1"), (None, "Return"), ("+", "KP_Add")]:
                    before = grab(*region)
                    t0 = time.monotonic()
                    key(k)
                    while grab(*region) == before:
                        if time.monotonic() - t0 > 2:
                            raise RuntimeError(f"the display of {name} did not change for {k}")
                    if label:
                        results[(name, label)].append((time.monotonic() - t0) * 1000)
                    time.sleep(0.05)
        for (name, label), values in results.items():
            print(f"typed {label} to display pixels, {name}: median {statistics.median(values):.2f} ms "
                  f"(min {min(values):.2f}, max {max(values):.2f}, {len(values)} presses)")
    finally:
        if peer:
            peer.terminate()
            peer.wait()
        stop(calc)


def window_size(pid):
    """The width and height of the largest visible window of the process."""
    _, _, w, h = window_of(pid)
    return w, h


def measure_fullsize(build, runs=5):
    """View > Maximum Size chosen from the keyboard (Alt+V, five steps down,
    Return): the window's size 50 ms after and 600 ms after (the snap that
    follows a resize comes after 150 ms), the calculator and QX9_BASELINE's
    builds interleaved. Meant for a screen larger than the face's design
    size (Xvfb -screen 0 4800x2940x24)."""
    screen = (X11.XDisplayWidth(DPY, 0), X11.XDisplayHeight(DPY, 0))
    progs = [("calculator", [os.path.join(build, "norvik-qx9")])]
    for i, other in enumerate(filter(None, os.environ.get("QX9_BASELINE", "").split(":"))):
        progs.append((f"baseline {i + 1}", [other]))
    sizes = {name: [] for name, _ in progs}
    for _ in range(runs):
        for name, argv in progs:
            proc = start(argv)
            try:
                window_of(proc.pid)
                time.sleep(1.5)
                subprocess.run(["xdotool", "key", "--delay", "60", "alt+v", "Down", "Down", "Down", "Down",
                                "Down", "Return"], check=True)
                time.sleep(0.05)
                soon = window_size(proc.pid)
                time.sleep(0.55)
                sizes[name].append((soon, window_size(proc.pid)))
            finally:
                proc.terminate()
                proc.wait()
    for name, values in sizes.items():
        later = [v[1] for v in values]
        print(f"fullsize {name} on {screen[0]} x {screen[1]}: after 50 ms "
              f"{' '.join(f'{w}x{h}' for (w, h), _ in values)}; after 600 ms "
              f"{' '.join(f'{w}x{h}' for w, h in later)} (median width {statistics.median(w for w, _ in later):.0f}, "
              f"{runs} runs)")


def settings_with_digits(calc, digits, env):
    """A fresh HOME whose settings show that many display digits: the
    calculator writes its settings once, and the digit count is set in them."""
    home = tempfile.mkdtemp(prefix="qx9-measure-")
    if digits == 10:
        return home
    proc = start([calc], home, env)
    window_of(proc.pid)
    time.sleep(1)
    proc.terminate()
    proc.wait()
    path = os.path.join(home, ".local/share/NorvikSoftware/Norvik-QX9/Settings.txt")
    with open(path) as f:
        text = f.read()
    settings = json.loads(text)
    settings["NDIG"] = digits
    with open(path, "w") as f:
        f.write(json.dumps(settings, separators=(",", ":")))
    return home


def measure_large(build, runs=int(os.environ.get("QX9_RUNS", "5"))):
    ratio = os.environ.get("QX9_RATIO", "2")
    digits = int(os.environ.get("QX9_DIGITS", "10"))
    env = {"QT_SCALE_FACTOR": ratio}
    progs = [("calculator", os.path.join(build, "norvik-qx9"))]
    for i, other in enumerate(filter(None, os.environ.get("QX9_BASELINE", "").split(":"))):
        progs.append((f"baseline {i + 1}", other))
    stages = ["start", "large", "after 300 keys", "back at Minimum Size", "peak"]
    mb = {(name, stage): [] for name, _ in progs for stage in stages}
    for _ in range(runs):
        for name, calc in progs:
            home = settings_with_digits(calc, digits, env)
            proc = start([calc], home, env)
            try:
                window = window_of(proc.pid)
                time.sleep(1.5)
                mb[(name, "start")].append(rss_kb(proc.pid) / 1024)
                key("ctrl+1")
                time.sleep(0.5)
                for step in range(15):
                    key("ctrl+KP_Add")
                    time.sleep(0.4)
                    # A new number after ten digits: the display shows
                    # every digit at many of its places.
                    key("Return" if step == 10 else "1234567890"[step % 10])
                    time.sleep(0.2)
                time.sleep(1.5)
                grown = window_of(proc.pid)
                if grown[2] <= window[2]:
                    raise RuntimeError(f"{name}: the window did not grow ({window} -> {grown})")
                mb[(name, "large")].append(rss_kb(proc.pid) / 1024)
                subprocess.run(["xdotool", "key", "--delay", "8"] + ["1", "BackSpace"] * 150, check=True)
                time.sleep(1.5)
                mb[(name, "after 300 keys")].append(rss_kb(proc.pid) / 1024)
                key("ctrl+1")
                time.sleep(1)
                key("7")  # a line at the small size
                time.sleep(2)
                mb[(name, "back at Minimum Size")].append(rss_kb(proc.pid) / 1024)
                # The high-water mark is brought up to date only now and then.
                mb[(name, "peak")].append(max([status_kb(proc.pid, "VmHWM") / 1024] +
                                              [mb[(name, s)][-1] for s in stages[:4]]))
            finally:
                proc.terminate()
                proc.wait()
    print(f"large face at ratio {ratio}, {digits} digits (MB, median and spread of {runs} interleaved runs):")
    for stage in stages:
        print(f"  {stage}: " + "; ".join(
            f"{name} {statistics.median(mb[(name, stage)]):.1f} ({min(mb[(name, stage)]):.1f}-"
            f"{max(mb[(name, stage)]):.1f})" for name, _ in progs))


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = sys.argv[1]
    what = sys.argv[2:] or ["idle", "rss", "frame", "keys", "quit"]
    for w in what:
        {"idle": measure_idle, "rss": measure_rss, "frame": measure_frame, "keys": measure_keys,
         "quit": measure_quit, "presses": measure_presses, "typed": measure_typed,
         "fullsize": measure_fullsize, "large": measure_large}[w](build)


if __name__ == "__main__":
    main()
