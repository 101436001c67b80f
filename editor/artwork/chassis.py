"""The panel of one build: metal plate, top band, display window, knobs, lamps, switches, legends."""

import layout
import parts
from parts import LEGEND, SCALE_INK
from svg import centred_text, document, el, text

PANEL_DEFS = """
<linearGradient id="plate" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#393b3f"/><stop offset="1" stop-color="#25272a"/></linearGradient>
<linearGradient id="band" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#222326"/><stop offset="1" stop-color="#17181a"/></linearGradient>
<filter id="brush" x="0" y="0" width="1" height="1">
  <feTurbulence type="fractalNoise" baseFrequency="0.0025 0.9" numOctaves="3" seed="7"/>
  <feColorMatrix type="matrix" values="0 0 0 0 1  0 0 0 0 1  0 0 0 0 1  0.2 0 0 0 -0.07"/>
  <feComposite in2="SourceGraphic" operator="in"/></filter>
<linearGradient id="bezel" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#050505"/><stop offset="1" stop-color="#5a5c60"/></linearGradient>
<linearGradient id="glass" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#ffffff" stop-opacity="0.07"/>
  <stop offset="1" stop-color="#ffffff" stop-opacity="0"/></linearGradient>
<radialGradient id="emblem" cx="0.4" cy="0.35" r="0.75">
  <stop offset="0" stop-color="#f0f1f2"/><stop offset="1" stop-color="#8a8c90"/></radialGradient>
"""

BAND_BOTTOM = 57


def plate():
    w, h = layout.WIDTH, layout.HEIGHT
    return "\n".join([
        el("rect", width=w, height=h, fill="url(#plate)"),
        el("rect", width=w, height=h, fill="#fff", filter="url(#brush)"),
        el("rect", width=w, height=BAND_BOTTOM, fill="url(#band)"),
        el("rect", y=BAND_BOTTOM, width=w, height=1, fill="#000", opacity="0.7"),
        el("rect", y=BAND_BOTTOM + 1, width=w, height=1, fill="#fff", opacity="0.12"),
        # bevel of the whole plate
        el("rect", x=0.5, y=0.5, width=w - 1, height=h - 1, fill="none", stroke="#fff", stroke_opacity="0.10"),
        parts.screw(7.5, 470.5, 30), parts.screw(637.5, 470.5, 75),
        parts.screw(7.5, 7.5, 120), parts.screw(637.5, 7.5, 160),
    ])


def logo():
    x, y, w, h = layout.LOGO
    cx, cy = x + 21, y + 24
    wave = f"M{cx - 11} {cy}C{cx - 7} {cy - 13} {cx - 3} {cy - 13} {cx} {cy}S{cx + 7} {cy + 13} {cx + 11} {cy}"
    return "\n".join([
        el("circle", cx=cx, cy=cy, r=16, fill="none", stroke="url(#emblem)", stroke_width="2.4"),
        el("circle", cx=cx, cy=cy, r=11.5, fill="#0c0c0d", stroke="#000", stroke_width="0.8"),
        f'<path d="{wave}" fill="none" stroke="#f2c14e" stroke-width="2" stroke-linecap="round"/>',
        text(x + 42, y + 25, "Tolvern", 16, "#f0f0ee", anchor="start", bold=True, spacing="0.2"),
        text(x + 43, y + 37, "Audio", 9, "#f2c14e", anchor="start", bold=True, spacing="4.6"),
    ])


def title(build):
    return "\n".join([
        text(322.5, 31, "Orvel", 28, "#f4f4f2", bold=True, spacing="1.5"),
        text(322.5, 47, layout.SUBTITLE[build], 9, "#b9bbbe", bold=True, spacing="1.6"),
    ])


def icons():
    bx, by, _, _ = layout.MANUAL
    book = (f"M{bx + 20} {by + 8}C{bx + 15} {by + 5} {bx + 10} {by + 5} {bx + 6} {by + 7}V{by + 27}"
            f"C{bx + 10} {by + 25} {bx + 15} {by + 25} {bx + 20} {by + 28}"
            f"C{bx + 25} {by + 25} {bx + 30} {by + 25} {bx + 34} {by + 27}V{by + 7}"
            f"C{bx + 30} {by + 5} {bx + 25} {by + 5} {bx + 20} {by + 8}Z")
    lines = "".join(f"M{bx + 9} {by + 11 + 4 * i}Q{bx + 13} {by + 9.5 + 4 * i} {bx + 17.5} {by + 11.5 + 4 * i}"
                    f"M{bx + 22.5} {by + 11.5 + 4 * i}Q{bx + 27} {by + 9.5 + 4 * i} {bx + 31} {by + 11 + 4 * i}"
                    for i in range(4))
    ax, ay, _, _ = layout.ABOUT
    icx, icy = ax + 20, ay + 17
    return "\n".join([
        f'<path d="{book}" fill="#d9dadc" stroke="#f4f4f4" stroke-width="0.8"/>',
        f'<path d="M{bx + 20} {by + 8}V{by + 28}" stroke="#6d6f73" stroke-width="1"/>',
        f'<path d="{lines}" fill="none" stroke="#7d7f83" stroke-width="0.8"/>',
        text(bx + 20, by + 38, "MANUAL", 7, LEGEND, bold=True, spacing="0.4"),
        el("circle", cx=icx, cy=icy, r=11, fill="#d9dadc", stroke="#f4f4f4", stroke_width="0.8"),
        el("circle", cx=icx, cy=icy - 5.5, r=1.7, fill="#1f2023"),
        f'<path d="M{icx - 2.6} {icy - 2}H{icx + 1.3}V{icy + 5.5}H{icx + 2.8}V{icy + 7.2}H{icx - 3}V{icy + 5.5}'
        f'H{icx - 1.4}V{icy - 0.3}H{icx - 2.6}Z" fill="#1f2023"/>',
        text(icx, by + 38, "ABOUT", 7, LEGEND, bold=True, spacing="0.4"),
    ])


def meter_colour(dB):
    """Lit colour of the meter stripe at a level: green, yellow from -12 dB, red from -3 dB."""
    if dB >= -3:
        return "#ff3b2f"
    if dB >= -12:
        t = (dB + 12) / 9
        return "#%02x%02x%02x" % (round(170 + 85 * t), round(235 - 60 * t), 40)
    return "#3ee048"


# Size of the meter scale legends: legible at arm's length on the 100% panel.
METER_LEGEND = 9


def meter_legend(dB):
    """A level as the meter scale writes it, with a true minus sign (a hyphen is too short at this size)."""
    return str(dB).replace("-", "\u2212")


def display(build):
    x, y, w, h = layout.DISPLAY
    out = [el("rect", x=x - 1, y=y - 1, width=w + 2, height=h + 2, rx="5", fill="url(#bezel)"),
           el("rect", x=x + 2, y=y + 2, width=w - 4, height=h - 4, rx="3", fill="#111111")]
    bars = layout.METERS[build]
    for mx, mw, name in bars:
        for i in range(layout.METER_HEIGHT // 2):   # stripes of two pixels: one lit, one dark
            top = layout.METER_TOP + 2 * i
            dB = -i                                  # half a decibel per pixel
            out.append(el("rect", x=mx, y=top, width=mw, height=1, fill=meter_colour(dB),
                          shape_rendering="crispEdges"))
            out.append(el("rect", x=mx, y=top + 1, width=mw, height=1, fill=meter_colour(dB), opacity="0.35",
                          shape_rendering="crispEdges"))
        if name:
            out.append(centred_text(mx + mw / 2, layout.METER_TOP + layout.METER_HEIGHT + 5, name, METER_LEGEND,
                                    SCALE_INK, bold=True))
    left = bars[0][0]
    right = bars[-1][0] + bars[-1][1]
    for dB in (0, -6, -12, -20, -30, -40):
        ty = layout.METER_TOP - 2 * dB + (0.5 if dB > -40 else -0.5)
        out.append(el("rect", x=left - 3, y=ty - 0.5, width=2, height=1, fill=SCALE_INK, shape_rendering="crispEdges"))
        out.append(el("rect", x=right + 1, y=ty - 0.5, width=2, height=1, fill=SCALE_INK,
                      shape_rendering="crispEdges"))
        out.append(centred_text(left - 5, ty, meter_legend(dB), METER_LEGEND, SCALE_INK, bold=True, anchor="end"))
    out.append(el("rect", x=x + 2, y=y + 2, width=w - 4, height=6, rx="3", fill="url(#glass)"))
    return "\n".join(out)


def knobs():
    out = []
    for left, top, scale, legend, unit in layout.KNOBS:
        out.append(parts.knob(left, top, scale, legend))
        out.append(parts.value_well(left, top, unit))
    return "\n".join(out)


def lamp_column(lamps, pointing, label_x, anchor):
    out = []
    for x, y, label in lamps:
        out.append(parts.lamp(x, y, False, pointing))
        out.append(centred_text(label_x, y + 5, label, 7, LEGEND, bold=True, anchor=anchor))
    return "\n".join(out)


def band_controls():
    out = [text(31, 222, "SLOPE", 7, LEGEND, bold=True, spacing="0.4"),
           lamp_column(layout.LOW_SLOPE, "right", 50, "start"),
           text(489, 222, "SLOPE", 7, LEGEND, bold=True, spacing="0.4"),
           lamp_column(layout.HIGH_SLOPE, "left", 507, "start")]
    for x, y, kind in layout.SHELF_SWITCHES:  # shelf symbol on the outer side of its switch
        out.append(parts.microswitch(x, y, "green", False))
        out.append(parts.shelf_symbol(x - 11.5 if kind == "low" else x + 24.5, y + 6.5, kind))
    for x, y in layout.ON_SWITCHES:
        out.append(parts.microswitch(x, y, "red", False))
        out.append(centred_text(x + 15, y + 6.5, "ON", 7, LEGEND, bold=True, anchor="start"))
    rx, ry = layout.RESET_SWITCH
    out.append(parts.microswitch(rx, ry, "red", False))
    out.append(centred_text(rx - 3, ry + 6.5, "RESET", 7, LEGEND, bold=True, anchor="end"))
    headings = [(50.5, "LOW CUT")] + [(120.5 + 70 * i, f"BAND {i + 1}") for i in range(5)] + [
        (470.5, "HIGH CUT"), (577.5, "OUTPUT")]
    for hx, label in headings:
        out.append(text(hx, 190, label, 7, "#f2c14e" if label != "OUTPUT" else "#f2c14e", bold=True,
                        spacing="0.8"))
    return "\n".join(out)


def right_column(build):
    out = []
    ab_top = layout.AB_TOP[build]
    if build == "dual":
        out.append(parts.frame(516, 337, 114, 64, "PARAMETER CONTROL"))
        out.append(lamp_column([(x, y, s) for x, y, s in layout.PARAMETER], "right", 566, "start"))
        eq = parts.frame(516, 408, 114, 63, "EQ TYPE")
    else:
        out.append(parts.frame(516, 320, 114, 44, "PARAMETER SET"))
        eq = parts.frame(516, 392, 114, 65, "EQ TYPE")
    for x, label, colour in layout.AB_SWITCHES:
        out.append(parts.microswitch(x, ab_top, colour, False))
        out.append(text(x + 6.5, ab_top - 4, label, 7, LEGEND, bold=True))
    out.append(eq)
    tops = layout.EQ_TYPE_TOPS[build]
    lamps = [(layout.EQ_TYPE_LEFT, t, f"TYPE {i + 1}") for i, t in enumerate(tops)]
    out.append(lamp_column(lamps, "right", 566, "start"))
    return "\n".join(out)


def chassis(build):
    body = "\n".join([plate(), logo(), title(build), icons(), display(build), band_controls(), knobs(),
                      right_column(build)])
    return document(layout.WIDTH, layout.HEIGHT, body, parts.DEFS + PANEL_DEFS)
