"""Where everything sits on the 645 x 478 panel, per build, and what each knob scale shows.

The positions, the knob pointer's travel and each knob's range come from the panel facts file
that the build writes from the C++ layout and the model (orvel-panel-facts); its path is in
the environment variable ORVEL_PANEL_FACTS (make_artwork.py sets it). What is decided here is
the drawing: which numbers a scale prints, the legends, the display bezel."""

import json
import math
import os

_PATH = os.environ.get("ORVEL_PANEL_FACTS")
if not _PATH:
    raise SystemExit("layout.py: ORVEL_PANEL_FACTS names no panel facts file (written by orvel-panel-facts)")
with open(_PATH, encoding="utf-8") as _f:
    FACTS = json.load(_f)

WIDTH, HEIGHT = FACTS["width"], FACTS["height"]
KNOB = FACTS["knob_size"]                # knob control size
POINTER_RADIUS = FACTS["pointer_radius"]  # pointer dot centre distance from the knob centre
START_ANGLE, TRAVEL = float(FACTS["start_angle"]), float(FACTS["travel"])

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


def _mapping(p):
    """A knob's value -> 0..1, as the model maps its parameter."""
    return (lin if p["scale"] == "linear" else expo)(p["min"], p["max"])


def _freq(marks):
    def label(v):
        return f"{v // 1000:g}k" if v >= 1000 else f"{v:g}"

    def scale(p):
        lo, hi = p["min"], p["max"]
        decades = [v for v in (10, 100, 1000, 10000) if lo < v < hi and v not in marks]
        return Scale(_mapping(p), [(v, label(v)) for v in marks], decade_ticks(lo, hi), decades)
    return scale


def _gain(p):
    return Scale(_mapping(p), [(-20, "-20"), (0, "0"), (20, "+20")], steps(p["min"], p["max"], 2.5), (-10, 10))


def _output(p):
    return Scale(_mapping(p), [(v, f"{v:+d}" if v else "0") for v in range(-16, 17, 4)],
                 steps(p["min"], p["max"], 2), (p["min"], p["max"]))


def _q_cut(p):
    return Scale(_mapping(p), [(0.5, "0.5"), (1.0, "1"), (1.5, "1.5"), (2.0, "2")], steps(p["min"], p["max"], 0.1))


def _q_band(p):
    return Scale(_mapping(p), [(0.5, "0.5"), (2, "2"), (5, "5"), (20, "20")],
                 [p["min"]] + decade_ticks(p["min"], p["max"]), (1, 10))


def _q_shelf(p):
    # Bands 1 and 5 change their Q range with the shelf switch, so their scale is relative.
    return Scale(lin(0, 10), [(0, "MIN"), (10, "MAX")], steps(0, 10, 1))


# What each knob's scale prints, by its parameter's name; the span and mapping are the model's.
SCALES = {
    "Gain1": _gain, "Gain2": _gain, "Gain3": _gain, "Gain4": _gain, "Gain5": _gain, "GainOut": _output,
    "FLowCut": _freq([20, 100, 200, 1000]), "Freq1": _freq([20, 100, 400]), "Freq2": _freq([40, 200, 800]),
    "Freq3": _freq([150, 1000, 6000]), "Freq4": _freq([900, 4000, 18000]), "Freq5": _freq([2000, 5000, 20000]),
    "FHighCut": _freq([1000, 5000, 20000]),
    "QLowCut": _q_cut, "Q1": _q_shelf, "Q2": _q_band, "Q3": _q_band, "Q4": _q_band, "Q5": _q_shelf,
    "QHighCut": _q_cut,
}
# The legend in the gap under a knob, by its parameter's unit.
LEGENDS = {"dB": "GAIN", "Hz": "F.", "": "Q"}


def _knob(p):
    scale = SCALES[p["name"]](p)
    if p["name"] not in ("Q1", "Q5"):  # a printed mark outside the model's range is a scale to redraw
        lo, hi = p["min"], p["max"]
        outside = [v for v in [v for v, _ in scale.labels] + list(scale.major) if not lo <= v <= hi]
        if outside:
            raise SystemExit(f"layout.py: the scale of {p['name']} prints {outside} outside its range {lo}..{hi}")
    unit = f"({p['unit']})" if p["unit"] else None
    return (p["left"], p["top"], scale, LEGENDS[p["unit"]], unit)


# Knob Tag -> (left, top, scale, legend in the gap under the knob, unit beside its value box)
KNOBS = [_knob(p) for p in FACTS["knobs"]]
VALUE_BOX = tuple(FACTS["value_box"])  # offset from the knob's top-left, size
VALUE_BOX_COLOUR = "#111111"  # RGB (17, 17, 17), the value labels' own background

LAMP = tuple(FACTS["lamp"])
SWITCH = tuple(FACTS["switch"])
LOW_SLOPE = [(FACTS["low_slope_left"], t, s) for t, s in zip(FACTS["slope_tops"], ("48", "24", "12", "6", "0"))]
HIGH_SLOPE = [(FACTS["high_slope_left"], t, s)
              for t, s in zip(FACTS["slope_tops"], ("-48", "-24", "-12", "-6", "0"))]
PARAMETER = [(FACTS["parameter_left"], t, s)
             for t, s in zip(FACTS["parameter_tops"], ("LINKED", "LEFT", "RIGHT", "BOTH"))]
EQ_TYPE_LEFT = FACTS["eq_type_left"]
EQ_TYPE_TOPS = {b: tuple(FACTS["builds"][b]["eq_type_tops"]) for b in BUILDS}
AB_TOP = {b: FACTS["builds"][b]["compare_top"] for b in BUILDS}

_SWITCHES = [tuple(s) for s in FACTS["switches"]]                    # by Tag: the two shelf switches, On1..On5
SHELF_SWITCHES = [(*_SWITCHES[0], "low"), (*_SWITCHES[1], "high")]  # green
ON_SWITCHES = _SWITCHES[2:]                                          # red
RESET_SWITCH = tuple(FACTS["reset"])                                 # red
AB_SWITCHES = list(zip(FACTS["compare_lefts"], ("A|B", "COPY", "RECALL"), ("green", "red", "red")))

LOGO = tuple(FACTS["logo"])
MANUAL = tuple(FACTS["manual"])
ABOUT = tuple(FACTS["about"])

DISPLAY = (8, 62, 630, 118)          # outer bezel of the display window
CHART = tuple(FACTS["chart"])
METER_TOP, METER_HEIGHT = FACTS["meter_top"], FACTS["meter_height"]  # one pixel per half decibel, 0 dB at the top
_METER_NAMES = {2: ("L", "R"), 1: ("",)}
METERS = {b: [(left, width, name) for (left, width), name in
              zip(FACTS["builds"][b]["meters"], _METER_NAMES[len(FACTS["builds"][b]["meters"])])] for b in BUILDS}
