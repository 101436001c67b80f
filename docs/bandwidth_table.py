#!/usr/bin/env python3
"""Prints the manual's table of peaking-band widths (docs/manual.html, "What Q means").

usage: bandwidth_table.py              prints the table's rows
       bandwidth_table.py --check FILE checks that FILE (the manual) holds every row

The widths follow the engine's design rules (model/DesignRules.cpp TypedQuality,
engine/FilterDesign.cpp PeakDesign, engine/Coefficients.h): the band is the input
plus (G - 1) times a band-pass whose lower -3 dB edge sits exactly where its
analog prototype has it, with edges geometric about f and f / Q apart. Each
width is measured on the digital response at 48 kHz around 1 kHz, between the
two frequencies where the band's gain in dB is half its gain at the centre.
A usual bell's Q (edges f / Q apart at half the gain in dB) is given beside it.
"""

import cmath
import math
import sys

FS = 48000.0
F0 = 1000.0


def typed_quality(q, g, t):
    if t == 0:
        return q * g if g < 1.0 else q
    if t == 1:
        return q
    if t == 2:
        return q * math.sqrt(g / 10.0)
    return q * g / 10.0 if g > 1.0 else q / 10.0


def prewarp(f):
    x = math.pi * f / FS
    return math.sin(x) * 2.0 * FS / math.cos(x)


def peak(f, q, g, t):
    q = typed_quality(q, g, t)
    bw = f / q
    f_hi = (math.sqrt(bw * bw + 4.0 * f * f) + bw) / 2.0
    f_lo = f_hi - bw
    w0, w_lo = prewarp(f), prewarp(f_lo)
    k, qs = 2.0 * FS / w0, 1.0 / (w0 / w_lo - w_lo / w0)
    d = k * k + k / qs + 1.0
    b = ((k / qs) / d, 0.0, -(k / qs) / d)
    a = (1.0, (2.0 - 2.0 * k * k) / d, (k * k - k / qs + 1.0) / d)

    def gain_db(freq):
        z = cmath.exp(-2j * math.pi * freq / FS)
        u = (b[0] + b[1] * z + b[2] * z * z) / (a[0] + a[1] * z + a[2] * z * z)
        return 20.0 * math.log10(abs(1.0 + (g - 1.0) * u))

    return gain_db


def edge(gain_db, level, lo, hi):
    # Bisection on a monotonic flank: gain_db(lo) and gain_db(hi) lie on either side of level.
    above = gain_db(lo) > level
    for _ in range(200):
        mid = math.sqrt(lo * hi)
        if (gain_db(mid) > level) == above:
            lo = mid
        else:
            hi = mid
    return math.sqrt(lo * hi)


def width_octaves(q, db, t):
    g = 10.0 ** (db / 20.0)
    response = peak(F0, q, g, t)
    half = response(F0) / 2.0
    lo = edge(response, half, 1.0, F0)
    hi = edge(response, half, F0, FS / 2.0 * 0.999)
    return math.log2(hi / lo)


def bell_octaves(q):
    return 2.0 * math.asinh(1.0 / (2.0 * q)) / math.log(2.0)


def rows():
    gains = (20, 12, 6, -6, -12, -20)
    for q in (1.0, 4.0):
        for t in range(4):
            cells = "".join(f"<td>{width_octaves(q, db, t):.2f}</td>" for db in gains)
            yield f"<tr><td>TYPE {t + 1}</td><td>{q:g}</td>{cells}</tr>"


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--check":
        text = open(sys.argv[2], encoding="utf-8").read()
        missing = [row for row in rows() if row not in text]
        for row in missing:
            print(f"bandwidth_table.py: {sys.argv[2]} lacks {row}")
        sys.exit(1 if missing else 0)
    for q in (1.0, 4.0):
        print(f"<!-- a usual bell with Q {q:g} is {bell_octaves(q):.2f} octaves wide at any gain -->")
    for row in rows():
        print(row)


if __name__ == "__main__":
    main()
