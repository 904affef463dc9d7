#!/usr/bin/env python3
"""Writes the face's pictures (SVG) and sounds (WAV) into this folder.

Standard library only. Run it again after changing the artwork:
    python3 resources/make_resources.py
The output is deterministic, so unchanged artwork gives unchanged files.
"""
import math
import os
import random
import struct
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
FONT = "Helvetica, Arial, DejaVu Sans, sans-serif"


def write(name, text):
    with open(os.path.join(HERE, name), "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
            f'width="{width}" height="{height}" viewBox="0 0 {width} {height}">\n'
            f'{body}</svg>\n')


def esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


# --- Display glyphs ---------------------------------------------------------
# A cell is 80 x 120 with the segments inside; a mark is 20 x 36 and is
# drawn into the gap left of the following cell, its dot level with the
# cells' bottom segment.
SEG = "#1d211a"
T = 12          # segment thickness
XL, XR = 14, 66  # centre lines of the vertical segments
YT, YM, YB = 10, 60, 110  # centre lines of the horizontal segments


def hseg(x1, x2, y):
    h = T / 2
    return [(x1, y), (x1 + h, y - h), (x2 - h, y - h), (x2, y), (x2 - h, y + h), (x1 + h, y + h)]


def vseg(x, y1, y2):
    h = T / 2
    return [(x, y1), (x + h, y1 + h), (x + h, y2 - h), (x, y2), (x - h, y2 - h), (x - h, y1 + h)]


SEGMENTS = {
    "a": hseg(XL + 2, XR - 2, YT),
    "g": hseg(XL + 2, XR - 2, YM),
    "d": hseg(XL + 2, XR - 2, YB),
    "f": vseg(XL, YT + 2, YM - 2),
    "b": vseg(XR, YT + 2, YM - 2),
    "e": vseg(XL, YM + 2, YB - 2),
    "c": vseg(XR, YM + 2, YB - 2),
    # A centred upright for the letter I.
    "i": vseg(40, YT + 2, YM - 2),
    "j": vseg(40, YM + 2, YB - 2),
}

# Diagonal strokes for the letters that segments alone render poorly.
DIAGONALS = {
    "n": [(XL + 6, YT + 6), (XL + 14, YT + 6), (XR - 6, YB - 6), (XR - 14, YB - 6)],
    "r": [(XL + 24, YM + 4), (XL + 36, YM + 4), (XR + 4, YB + 6), (XR - 8, YB + 6)],
}

GLYPHS = {
    "d00": "abcdef", "d01": "bc", "d02": "abged", "d03": "abgcd", "d04": "fgbc",
    "d05": "afgcd", "d06": "afgedc", "d07": "abc", "d08": "abcdefg", "d09": "abcdfg",
    "dminus": "g",
    "cA": "abcefg", "cB": "cdefg", "cC": "adef", "cD": "bcdeg", "cE": "adefg",
    "ciu": "ij", "cnu": "efbc/n", "cP": "abefg", "cru": "abefg/r", "cuu": "bcdef",
    "ccd": "deg", "cod": "cdeg", "crd": "eg",
    "cBlank": "",
}


def polygon(points, colour):
    pts = " ".join(f"{x:g},{y:g}" for x, y in points)
    return f'  <polygon points="{pts}" fill="{colour}"/>\n'


def glyph_svg(shape):
    segs, _, diag = shape.partition("/")
    body = "".join(polygon(SEGMENTS[s], SEG) for s in segs)
    if diag:
        body += polygon(DIAGONALS[diag], SEG)
    return svg(80, 120, body)


def mark_svg(comma):
    body = f'  <rect x="4" y="14" width="12" height="12" fill="{SEG}"/>\n'
    if comma:
        body += polygon([(10, 26), (16, 26), (8, 36), (3, 36)], SEG)
    return svg(20, 36, body)


# --- Display frame ----------------------------------------------------------
# The top band, 2400 x 440. The face composes it in slices: left edge
# x 0..130, the window strip x 130..150 (stretched over the digits), the
# window's right edge x 1220..1350, a plain filler strip x 1400..1420 and
# the right end x 1970..2400. The window itself is left transparent, so the
# display colour painted under the frame shows through it.
WIN_L, WIN_R, WIN_T, WIN_B = 70, 1280, 92, 362


def frame_svg():
    body = (
        '  <defs><linearGradient id="band" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#55585c"/><stop offset="1" stop-color="#2c2e31"/>'
        '</linearGradient></defs>\n'
        # The band with the window cut out (even-odd fill).
        f'  <path fill-rule="evenodd" fill="url(#band)" d="M0,0 H2400 V440 H0 Z '
        f'M{WIN_L + 16},{WIN_T} H{WIN_R - 16} Q{WIN_R},{WIN_T} {WIN_R},{WIN_T + 16} '
        f'V{WIN_B - 16} Q{WIN_R},{WIN_B} {WIN_R - 16},{WIN_B} H{WIN_L + 16} '
        f'Q{WIN_L},{WIN_B} {WIN_L},{WIN_B - 16} V{WIN_T + 16} Q{WIN_L},{WIN_T} {WIN_L + 16},{WIN_T} Z"/>\n'
        # A bezel around the window: dark above, light below.
        f'  <rect x="{WIN_L + 16}" y="{WIN_T - 10}" width="{WIN_R - WIN_L - 32}" height="10" fill="#1e1f21"/>\n'
        f'  <rect x="{WIN_L + 16}" y="{WIN_B}" width="{WIN_R - WIN_L - 32}" height="8" fill="#74787d"/>\n'
        f'  <rect x="{WIN_L - 10}" y="{WIN_T + 16}" width="10" height="{WIN_B - WIN_T - 32}" fill="#1e1f21"/>\n'
        f'  <rect x="{WIN_R}" y="{WIN_T + 16}" width="8" height="{WIN_B - WIN_T - 32}" fill="#74787d"/>\n'
        # Lines along the top and bottom of the band.
        '  <rect x="0" y="0" width="2400" height="6" fill="#6c7075"/>\n'
        '  <rect x="0" y="432" width="2400" height="8" fill="#1b1c1e"/>\n'
        # The maker's name on the right end.
        f'  <text x="2185" y="215" font-family="{FONT}" font-size="92" font-weight="bold" '
        f'fill="#e6e2d8" text-anchor="middle">NORVIK</text>\n'
        f'  <rect x="2010" y="242" width="350" height="6" fill="#c99a3a"/>\n'
        f'  <text x="2185" y="320" font-family="{FONT}" font-size="64" font-weight="bold" '
        f'fill="#c99a3a" text-anchor="middle">QX9</text>\n'
        f'  <text x="2185" y="380" font-family="{FONT}" font-size="26" '
        f'fill="#b8b4aa" text-anchor="middle">ADVANCED SCIENTIFIC</text>\n'
    )
    return svg(2400, 440, body)


# --- Keyboard pictures ------------------------------------------------------
# Each picture is the keyboard band of the face, 2400 x 960, with every key
# face at its key's place (the face's key rectangles shifted up by 440).
# Main labels sit on the key top, g labels on the key's front edge, f labels
# above the key on the keyboard itself.
KEYS = [  # (code, main, f, g) row by row, ten columns
    [("11", "√x", "A", "x²"), ("12", "eˣ", "B", "LN"), ("13", "10ˣ", "C", "LOG"),
     ("14", "yˣ", "D", "%"), ("15", "1/x", "E", "Δ%"), ("16", "CHS", "MATRIX", "ABS"),
     ("7", "7", "FIX", "DEG"), ("8", "8", "SCI", "RAD"), ("9", "9", "ENG", "GRD"),
     ("10", "÷", "SOLVE", "x≤y")],
    [("21", "SST", "LBL", "BST"), ("22", "GTO", "HYP", "HYP⁻¹"), ("23", "SIN", "DIM", "SIN⁻¹"),
     ("24", "COS", "(i)", "COS⁻¹"), ("25", "TAN", "I", "TAN⁻¹"), ("26", "EEX", "RESULT", "π"),
     ("4", "4", "x⇄", "SF"), ("5", "5", "DSE", "CF"), ("6", "6", "ISG", "F?"),
     ("20", "×", "∫y,x", "x=0")],
    [("31", "R/S", "PSE", "P/R"), ("32", "GSB", "Σ", "RTN"), ("33", "R↓", "PRGM", "R↑"),
     ("34", "x⇄y", "REG", "RND"), ("35", "←", "PREFIX", "CLx"), ("36", "ENTER", "RAN #", "LSTx"),
     ("1", "1", "→R", "→P"), ("2", "2", "→H.MS", "→H"), ("3", "3", "→RAD", "→DEG"),
     ("30", "−", "Re⇄Im", "TEST")],
    [("41", "ON", "", ""), ("42", "f", "", ""), ("43", "g", "", ""),
     ("44", "STO", "FRAC", "INT"), ("45", "RCL", "USER", "MEM"), None,
     ("0", "0", "x!", "x̄"), ("48", "•", "ŷ,r", "s"), ("49", "Σ+", "L.R.", "Σ−"),
     ("40", "+", "Py,x", "Cy,x")],
]
KEY_W, KEY_H = 185, 140
F_COLOUR, F_LIT = "#d9983a", "#ffd84d"
G_COLOUR, G_LIT = "#5aa9e6", "#9fe9ff"


def key_place(row, col):
    return 50 + 235 * col, 70 + 230 * row


def main_size(label):
    if label == "•":
        return 40  # the decimal point key
    if len(label) <= 2:
        return 56
    return 46 if len(label) <= 3 else 40


def text(x, y, size, colour, label, bold=False):
    weight = ' font-weight="bold"' if bold else ""
    return (f'  <text x="{x}" y="{y}" font-family="{FONT}" font-size="{size}"{weight} '
            f'fill="{colour}" text-anchor="middle">{esc(label)}</text>\n')


def keyboard_svg(user, lit):
    """user: user-mode labels; lit: None, "f" or "g" (which labels are lit)."""
    dim = lit is not None
    main_colour = "#a9a9a9" if dim else "#f4f4f4"
    f_colour, f_bold = (F_LIT, True) if lit == "f" else ("#8a6a3a" if dim else F_COLOUR, False)
    g_colour, g_bold = (G_LIT, True) if lit == "g" else ("#3e6f95" if dim else G_COLOUR, False)
    body = (
        '  <defs>\n'
        '    <linearGradient id="key" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#55575a"/><stop offset="1" stop-color="#2f3033"/></linearGradient>\n'
        '    <linearGradient id="fkey" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#f0b44c"/><stop offset="1" stop-color="#b67a22"/></linearGradient>\n'
        '    <linearGradient id="gkey" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#6cbcf2"/><stop offset="1" stop-color="#2f7fbf"/></linearGradient>\n'
        '  </defs>\n'
        '  <rect x="0" y="0" width="2400" height="960" fill="#24221f"/>\n'
        '  <rect x="14" y="14" width="2372" height="932" rx="18" fill="none" stroke="#3a3733" stroke-width="6"/>\n'
    )
    # The CLEAR bracket over the f labels of GSB to the back-arrow key.
    x1, y = key_place(2, 1)
    x2, _ = key_place(2, 4)
    bx1, bx2, by = x1 + 20, x2 + KEY_W - 20, y - 70
    body += (f'  <polyline points="{bx1},{by + 12} {bx1},{by} {bx2},{by} {bx2},{by + 12}" '
             f'fill="none" stroke="{f_colour}" stroke-width="3"/>\n')
    body += (f'  <rect x="{(bx1 + bx2) // 2 - 70}" y="{by - 14}" width="140" height="28" fill="#24221f"/>\n')
    body += text((bx1 + bx2) // 2, by + 9, 26, f_colour, "CLEAR", f_bold)
    for r, row in enumerate(KEYS):
        for c, key in enumerate(row):
            if key is None:
                continue
            code, main, f, g = key
            if user and code in ("11", "12", "13", "14", "15"):
                main, f = f, main
            x, y = key_place(r, c)
            h = 370 if code == "36" else KEY_H
            fill = {"42": "url(#fkey)", "43": "url(#gkey)"}.get(code, "url(#key)")
            body += f'  <rect x="{x}" y="{y}" width="{KEY_W}" height="{h}" rx="16" fill="#151515"/>\n'
            body += f'  <rect x="{x + 5}" y="{y + 4}" width="{KEY_W - 10}" height="{h - 46}" rx="12" fill="{fill}"/>\n'
            body += f'  <rect x="{x + 5}" y="{y + h - 42}" width="{KEY_W - 10}" height="38" rx="8" fill="#1f2022"/>\n'
            label_colour = "#1a1a1a" if code in ("42", "43") else main_colour
            cx = x + KEY_W // 2
            if code == "36":
                letters = "ENTER"
                for i, ch in enumerate(letters):
                    body += text(cx, y + 78 + i * 52, 46, label_colour, ch, True)
            else:
                body += text(cx, y + 70, main_size(main), label_colour, main, code in ("42", "43"))
            if g:
                body += text(cx, y + h - 11, 33, g_colour, g, g_bold)
            if f:
                body += text(cx, y - 14, 36, f_colour, f, f_bold)
    return svg(2400, 960, body)


# --- Tool-button caps -------------------------------------------------------
# 60 x 60 in three slices of 20: left end, stretched middle, right end.
def cap_svg(top, bottom, edge):
    body = (
        f'  <defs><linearGradient id="cap" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
        f'</linearGradient></defs>\n'
        f'  <rect x="2" y="4" width="56" height="52" rx="18" fill="url(#cap)" stroke="{edge}" stroke-width="3"/>\n'
        f'  <rect x="12" y="10" width="36" height="6" rx="3" fill="#ffffff" fill-opacity="0.18"/>\n'
    )
    return svg(60, 60, body)


# --- Sounds -----------------------------------------------------------------
RATE = 22050


def write_wav(name, samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767)))) for s in samples)
    with wave.open(os.path.join(HERE, name), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def tone(seconds, parts, decay, amp=0.6, noise=0.0, seed=1):
    """parts: (frequency or (start, end) sweep, weight); decay in 1/s."""
    rng = random.Random(seed)
    n = int(RATE * seconds)
    out = []
    phases = [0.0] * len(parts)
    for i in range(n):
        t = i / RATE
        v = 0.0
        for k, (freq, weight) in enumerate(parts):
            f = freq if not isinstance(freq, tuple) else freq[0] + (freq[1] - freq[0]) * i / n
            phases[k] += 2 * math.pi * f / RATE
            v += weight * math.sin(phases[k])
        if noise:
            v += noise * (rng.random() * 2 - 1)
        attack = min(1.0, i / (RATE * 0.002))
        release = min(1.0, (n - i) / (RATE * 0.004))
        out.append(amp * v * math.exp(-decay * t) * attack * release)
    return out


def sounds():
    write_wav("Click.wav", tone(0.025, [(2600, 0.5), (900, 0.3)], 180, noise=0.5, seed=1))
    write_wav("ClickUp.wav", tone(0.018, [(3400, 0.5), (1500, 0.2)], 260, amp=0.4, noise=0.4, seed=2))
    write_wav("Error.wav", tone(0.26, [(220, 0.6), (440, 0.3), (660, 0.15)], 4, amp=0.5))
    write_wav("Glass.wav", tone(0.45, [(1760, 0.5), (2640, 0.25), (3520, 0.12)], 9, amp=0.5))
    write_wav("RunStop.wav", tone(0.09, [(880, 0.6)], 20, amp=0.5) + tone(0.12, [(660, 0.6)], 18, amp=0.5))
    write_wav("StaplerDown.wav", tone(0.12, [(120, 0.7), (260, 0.3)], 30, amp=0.7, noise=0.35, seed=3))
    write_wav("Swift.wav", tone(0.16, [((500, 2200), 0.7)], 10, amp=0.45, noise=0.1, seed=4))
    write_wav("TypeReturn.wav", tone(0.02, [(1800, 0.4)], 200, noise=0.6, seed=5)
              + tone(0.22, [(2093, 0.5), (4186, 0.15)], 14, amp=0.45))


def main():
    for name, shape in GLYPHS.items():
        write(name + ".svg", glyph_svg(shape))
    write("dpoint.svg", mark_svg(False))
    write("dcoma.svg", mark_svg(True))
    write("DspFrm.svg", frame_svg())
    for user, u in ((False, "N"), (True, "U")):
        for lit, h in ((None, "N"), ("f", "F"), ("g", "G")):
            write(f"Kx{u}x{h}.svg", keyboard_svg(user, lit))
    write("buBlack.svg", cap_svg("#4b4d50", "#1e1f21", "#111111"))
    write("buGreen.svg", cap_svg("#5fcf6a", "#23842e", "#145a1b"))
    sounds()


if __name__ == "__main__":
    main()
