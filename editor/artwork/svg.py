"""Small helpers for writing SVG text by hand: elements, text, geometry."""

import math

FONT = "Liberation Sans"

# Advance widths of Liberation Sans (units per em = 1000), enough to place scale numbers.
_ADVANCE = {
    "0": 556, "1": 556, "2": 556, "3": 556, "4": 556, "5": 556, "6": 556, "7": 556, "8": 556,
    "9": 556, ".": 278, "-": 333, "+": 584, "k": 500, " ": 278, "M": 833, "I": 278, "N": 722,
    "A": 667, "X": 667,
}
_ADVANCE_BOLD = dict(_ADVANCE, **{"k": 556, "M": 833, "N": 722, "A": 722, "X": 667, "-": 333,
                                  "+": 584, ".": 278, "I": 278})
CAP_HEIGHT = 0.716  # of the em, for digits and capitals


def text_width(s, size, bold=False):
    table = _ADVANCE_BOLD if bold else _ADVANCE
    return sum(table.get(ch, 600) for ch in s) * size / 1000.0


def num(v):
    """Coordinate text: at most three decimals, no trailing zeros."""
    s = f"{v:.3f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def attrs(**kw):
    out = []
    for key, value in kw.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        out.append(f'{name}="{num(value) if isinstance(value, float) else value}"')
    return " ".join(out)


def el(tag, **kw):
    return f"<{tag} {attrs(**kw)}/>"


def text(x, y, s, size, fill, anchor="middle", bold=False, spacing=None, **kw):
    """Text whose baseline is at y."""
    s = s.replace("&", "&amp;").replace("<", "&lt;")
    return (f'<text {attrs(x=float(x), y=float(y), font_family=FONT, font_size=float(size), fill=fill, text_anchor=anchor, font_weight="bold" if bold else None, letter_spacing=spacing, **kw)}>'
            f"{s}</text>")


def centred_text(cx, cy, s, size, fill, bold=False, anchor="middle", **kw):
    """Text whose cap-height box is centred vertically on cy (horizontally as anchor says)."""
    return text(cx, cy + size * CAP_HEIGHT / 2, s, size, fill, anchor=anchor, bold=bold, **kw)


def polar(cx, cy, r, degrees):
    """Point at angle degrees clockwise from 12 o'clock."""
    a = math.radians(degrees)
    return cx + r * math.sin(a), cy - r * math.cos(a)


def document(width, height, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n<defs>\n{defs}\n</defs>\n{body}\n</svg>\n')
