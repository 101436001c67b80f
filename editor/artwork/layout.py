"""Where everything sits on the 645 x 478 panel, per build, and what each knob scale shows."""

import math

WIDTH, HEIGHT = 645, 478
KNOB = 49             # knob control size
POINTER_RADIUS = 20   # pointer dot centre distance from the knob centre
START_ANGLE, TRAVEL = 210.0, 300.0

BUILDS = ("dual", "stereo", "mono")
SUBTITLE = {"dual": "Dual Parametric Equaliser", "stereo": "Stereo Parametric Equaliser",
            "mono": "Mono Parametric Equaliser"}


def lin(lo, hi):
    return lambda x: (x - lo) / (hi - lo)


def expo(lo, hi):
    return lambda x: math.log(x / lo) / math.log(hi / lo)


def decade_ticks(lo, hi):
    """1..9 x 10^n steps inside lo..hi: the minor marks of a logarithmic scale."""
    out, decade = [], 10 ** math.floor(math.log10(lo))
    while decade <= hi:
        for m in range(1, 10):
            v = m * decade
            if lo * 0.999 <= v <= hi * 1.001:
                out.append(v)
        decade *= 10
    return out


def steps(lo, hi, step):
    n = round((hi - lo) / step)
    return [lo + i * step for i in range(n + 1)]


class Scale:
    """A knob scale: numbered marks (value, text), unnumbered long marks, short marks, and the
    value -> 0..1 mapping. Knobs stand 70 pixels apart, so numbers sit near the top and the two
    ends of the travel, where they cannot meet a neighbour's."""

    def __init__(self, to_unit, labels, minor, major=()):
        self.to_unit = to_unit
        self.labels = labels
        self.minor = minor
        self.major = major

    def angle(self, value):
        return START_ANGLE + TRAVEL * self.to_unit(value)


def _freq(lo, hi, marks):
    def label(v):
        return f"{v // 1000:g}k" if v >= 1000 else f"{v:g}"
    decades = [v for v in (10, 100, 1000, 10000) if lo < v < hi and v not in marks]
    return Scale(expo(lo, hi), [(v, label(v)) for v in marks], decade_ticks(lo, hi), decades)


GAIN = Scale(lin(-20, 20), [(-20, "-20"), (0, "0"), (20, "+20")], steps(-20, 20, 2.5), (-10, 10))
OUTPUT = Scale(lin(-20, 20), [(v, f"{v:+d}" if v else "0") for v in range(-16, 17, 4)],
               steps(-20, 20, 2), (-20, 20))
Q_CUT = Scale(lin(0.5, 2.0), [(0.5, "0.5"), (1.0, "1"), (1.5, "1.5"), (2.0, "2")], steps(0.5, 2.0, 0.1))
Q_BAND = Scale(expo(0.5, 20), [(0.5, "0.5"), (2, "2"), (5, "5"), (20, "20")], [0.5] + decade_ticks(0.5, 20),
               (1, 10))
# Bands 1 and 5 change their Q range with the shelf switch, so their scale is relative.
Q_SHELF = Scale(lin(0, 10), [(0, "MIN"), (10, "MAX")], steps(0, 10, 1))

# Knob Tag -> (left, top, scale, legend in the gap under the knob, unit beside its value box)
KNOBS = [
    (96, 214, GAIN, "GAIN", "(dB)"), (166, 214, GAIN, "GAIN", "(dB)"), (236, 214, GAIN, "GAIN", "(dB)"),
    (306, 214, GAIN, "GAIN", "(dB)"), (376, 214, GAIN, "GAIN", "(dB)"), (553, 214, OUTPUT, "GAIN", "(dB)"),
    (26, 303, _freq(20, 1000, [20, 100, 200, 1000]), "F.", "(Hz)"),
    (96, 303, _freq(20, 400, [20, 100, 400]), "F.", "(Hz)"),
    (166, 303, _freq(40, 800, [40, 200, 800]), "F.", "(Hz)"),
    (236, 303, _freq(150, 6000, [150, 1000, 6000]), "F.", "(Hz)"),
    (306, 303, _freq(900, 18000, [900, 4000, 18000]), "F.", "(Hz)"),
    (376, 303, _freq(2000, 20000, [2000, 5000, 20000]), "F.", "(Hz)"),
    (446, 303, _freq(1000, 20000, [1000, 5000, 20000]), "F.", "(Hz)"),
    (26, 392, Q_CUT, "Q", None), (96, 392, Q_SHELF, "Q", None), (166, 392, Q_BAND, "Q", None),
    (236, 392, Q_BAND, "Q", None), (306, 392, Q_BAND, "Q", None), (376, 392, Q_SHELF, "Q", None),
    (446, 392, Q_CUT, "Q", None),
]
VALUE_BOX = (8, 63, 32, 14)   # offset from the knob's top-left, size
VALUE_BOX_COLOUR = "#111111"  # RGB (17, 17, 17), the value labels' own background

LAMP = (30, 10)
SWITCH = (13, 13)
LOW_SLOPE = [(16, t, s) for t, s in zip((229, 241, 253, 265, 277), ("48", "24", "12", "6", "0"))]
HIGH_SLOPE = [(474, t, s) for t, s in zip((229, 241, 253, 265, 277), ("-48", "-24", "-12", "-6", "0"))]
PARAMETER = [(531, t, s) for t, s in zip((351, 363, 375, 387), ("LINKED", "LEFT", "RIGHT", "BOTH"))]
EQ_TYPE_TOPS = {"dual": (421, 433, 445, 457), "stereo": (406, 418, 430, 442), "mono": (406, 418, 430, 442)}
AB_TOP = {"dual": 313, "stereo": 342, "mono": 342}

SHELF_SWITCHES = [(74, 214, "low"), (434, 214, "high")]          # green
ON_SWITCHES = [(136 + 70 * i, 194) for i in range(5)]               # red
RESET_SWITCH = (491, 194)                                           # red
AB_SWITCHES = [(535, "A|B", "green"), (571, "COPY", "red"), (607, "RECALL", "red")]

LOGO = (12, 6, 105, 48)
MANUAL = (528, 10, 40, 40)
ABOUT = (581, 10, 40, 40)

DISPLAY = (8, 62, 630, 118)          # outer bezel of the display window
CHART = (14, 68, 550, 106)
METER_TOP, METER_HEIGHT = 88, 80     # one pixel per half decibel, 0 dB at the top
METERS = {"dual": [(591, 10, "L"), (604, 10, "R")], "stereo": [(591, 10, "L"), (604, 10, "R")],
          "mono": [(591, 23, "")]}
