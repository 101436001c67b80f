"""Drawing of the panel's parts: knob bodies and scales, lamps, switches, screws, wells, icons.

Lamps and switches are drawn the same way lit (the small images laid over the panel) and dark
(painted on the panel), so a lit image covers its dark twin exactly. Their outline is drawn
without anti-aliasing: the pixels around it are the colour key of the lit images.
"""

from svg import centred_text, el, num, polar, text, text_width, CAP_HEIGHT
import layout

LEGEND = "#e4e4e2"
SCALE_INK = "#c9c9c6"
BEZEL = "#161616"
KNOB_FACE = "#1c1d1f"

# Shared gradients and filters; each drawing refers to them by id.
DEFS = """
<linearGradient id="skirt" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#55575b"/><stop offset="0.5" stop-color="#2a2b2e"/>
  <stop offset="1" stop-color="#0e0e0f"/></linearGradient>
<radialGradient id="face" cx="0.5" cy="0.35" r="0.65">
  <stop offset="0" stop-color="#2a2b2e"/><stop offset="1" stop-color="#161718"/></radialGradient>
<linearGradient id="cap" x1="0.15" y1="0.05" x2="0.85" y2="0.95">
  <stop offset="0" stop-color="#e6e7e9"/><stop offset="0.45" stop-color="#a8aaae"/>
  <stop offset="1" stop-color="#606266"/></linearGradient>
<radialGradient id="capsheen" cx="0.35" cy="0.3" r="0.6">
  <stop offset="0" stop-color="#ffffff" stop-opacity="0.45"/>
  <stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>
<linearGradient id="well" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#050505"/><stop offset="1" stop-color="#4a4c50"/></linearGradient>
<radialGradient id="screw" cx="0.4" cy="0.35" r="0.7">
  <stop offset="0" stop-color="#e0e1e3"/><stop offset="0.6" stop-color="#8e9094"/>
  <stop offset="1" stop-color="#4a4c50"/></radialGradient>
<filter id="shadow" x="-0.3" y="-0.3" width="1.6" height="1.6">
  <feGaussianBlur stdDeviation="1.4"/></filter>
<radialGradient id="dotglow" cx="0.45" cy="0.4" r="0.6">
  <stop offset="0" stop-color="#fffdf0"/><stop offset="0.6" stop-color="#f7ec9c"/>
  <stop offset="1" stop-color="#d8c35a"/></radialGradient>
"""

# Lit and dark colours of the lamp bar (light pipe and arrow) and of the two switch lenses.
LAMP_COLOURS = {
    True: dict(bar=("#eaffe4", "#7df070", "#2f9d29"), arrow=("#e0ffd8", "#36f03a", "#10a017")),
    False: dict(bar=("#2b322b", "#242924", "#1b1f1b"), arrow=("#263826", "#1f2d1f", "#182218")),
}
SWITCH_COLOURS = {
    ("green", True): ("#f0ffe8", "#4cf046", "#138a17"),
    ("red", True): ("#fff0ea", "#ff4a36", "#a0140c"),
    ("green", False): ("#2c3b2c", "#1d2a1d", "#141c14"),
    ("red", False): ("#402624", "#2e1a19", "#1f1211"),
}


def knob(tag_left, tag_top, scale, legend):
    """Knob body with its shadow, tick scale, numbers and the legend in the gap below."""
    cx, cy = tag_left + layout.KNOB / 2, tag_top + layout.KNOB / 2
    out = [el("circle", cx=cx + 0.6, cy=cy + 1.8, r=23.4, fill="#000", opacity="0.75", filter="url(#shadow)"),
           el("circle", cx=cx, cy=cy, r=23.4, fill="url(#skirt)", stroke="#060606", stroke_width="0.8")]
    # Knurled rim: short grooves all round the skirt.
    grooves = []
    for i in range(60):
        x1, y1 = polar(cx, cy, 22.6, i * 6)
        x2, y2 = polar(cx, cy, 23.2, i * 6)
        grooves.append(f"M{num(x1)} {num(y1)}L{num(x2)} {num(y2)}")
    out.append(el("path", d="".join(grooves), stroke="#000", stroke_opacity="0.5", stroke_width="0.7"))
    out += [el("circle", cx=cx, cy=cy, r=22.2, fill="url(#face)"),
            el("circle", cx=cx, cy=cy, r=15.2, fill="#08090a"),
            el("circle", cx=cx, cy=cy, r=14.4, fill="url(#cap)"),
            el("circle", cx=cx, cy=cy, r=14.4, fill="url(#capsheen)")]
    for r in (4.5, 8.0, 11.5):  # machined rings on the cap
        out.append(el("circle", cx=cx, cy=cy, r=r, fill="none", stroke="#fff", stroke_opacity="0.10",
                      stroke_width="0.6"))
    out.append(scale_marks(cx, cy, scale))
    if legend:
        out.append(centred_text(cx, cy + 30.5, legend, 7, LEGEND, bold=True))
    return "\n".join(out)


def scale_marks(cx, cy, scale):
    major = {round(scale.angle(v), 6) for v in [v for v, _ in scale.labels] + list(scale.major)}
    paths = []
    for v in scale.minor:
        a = scale.angle(v)
        if round(a, 6) in major:
            continue
        x1, y1 = polar(cx, cy, 25.3, a)
        x2, y2 = polar(cx, cy, 27.3, a)
        paths.append(f"M{num(x1)} {num(y1)}L{num(x2)} {num(y2)}")
    out = [el("path", d="".join(paths), stroke=SCALE_INK, stroke_opacity="0.9", stroke_width="0.8")]
    majors = []
    for v in scale.major:
        x1, y1 = polar(cx, cy, 25.0, scale.angle(v))
        x2, y2 = polar(cx, cy, 28.6, scale.angle(v))
        majors.append(f"M{num(x1)} {num(y1)}L{num(x2)} {num(y2)}")
    for v, label in scale.labels:
        a = scale.angle(v)
        x1, y1 = polar(cx, cy, 25.0, a)
        x2, y2 = polar(cx, cy, 28.6, a)
        majors.append(f"M{num(x1)} {num(y1)}L{num(x2)} {num(y2)}")
        out.append(scale_label(cx, cy, a, label))
    out.append(el("path", d="".join(majors), stroke=LEGEND, stroke_width="1"))
    return "\n".join(out)


def scale_label(cx, cy, angle, label, size=6.5):
    """Number placed just outside the ticks: its box's nearest edge at a fixed radius."""
    import math
    w, h = text_width(label, size, bold=True), size * CAP_HEIGHT
    a = math.radians(angle)
    extent = abs(math.sin(a)) * w / 2 + abs(math.cos(a)) * h / 2
    x, y = polar(cx, cy, 29.6 + extent, angle)
    return centred_text(x, y, label, size, SCALE_INK, bold=True)


def value_well(knob_left, knob_top, unit):
    """Recessed well around a value box; the box itself is the value labels' background colour."""
    bx, by, bw, bh = layout.VALUE_BOX
    x, y = knob_left + bx, knob_top + by
    out = [el("rect", x=x - 2, y=y - 2, width=bw + 4, height=bh + 4, rx="2", fill="url(#well)"),
           el("rect", x=x, y=y, width=bw, height=bh, fill=layout.VALUE_BOX_COLOUR, shape_rendering="crispEdges")]
    if unit:
        out.append(centred_text(x + bw + 4 + text_width(unit, 6.5, True) / 2, y + bh / 2, unit, 6.5, SCALE_INK,
                                bold=True))
    return "\n".join(out)


def _outline(x, y, w, h):
    """Rectangle without its four corner pixels, drawn with hard edges."""
    return (f'<path d="M{x + 1} {y}h{w - 2}v1h1v{h - 2}h-1v1h-{w - 2}v-1h-1v-{h - 2}h1z" '
            f'fill="{BEZEL}" shape-rendering="crispEdges"/>')


def _glow_gradient(gid, colours):
    hi, mid, lo = colours
    return (f'<radialGradient id="{gid}" cx="0.5" cy="0.4" r="0.7"><stop offset="0" stop-color="{hi}"/>'
            f'<stop offset="0.55" stop-color="{mid}"/><stop offset="1" stop-color="{lo}"/></radialGradient>')


def lamp(x, y, lit, pointing="right", uid=""):
    """Selector lamp: a light pipe with an arrow at one end, 30 x 10 at (x, y)."""
    c = LAMP_COLOURS[lit]
    gid = f"lamp{'L' if lit else 'D'}{uid}"
    defs = _glow_gradient(gid + "b", c["bar"]) + _glow_gradient(gid + "a", c["arrow"])
    bar = el("rect", x="2", y="3", width="17.5", height="4", rx="1.2", fill=f"url(#{gid}b)")
    arrow = el("path", d="M21.5 1.6L28.4 5L21.5 8.4z", fill=f"url(#{gid}a)", stroke_linejoin="round",
               stroke=c["arrow"][2], stroke_width="0.5")
    flip = ' transform="translate(30 0) scale(-1 1)"' if pointing == "left" else ""
    return (f"<defs>{defs}</defs>\n<g transform=\"translate({x} {y})\">{_outline(0, 0, 30, 10)}"
            f"<g{flip}>{bar}{arrow}</g></g>")


def microswitch(x, y, colour, lit, uid=""):
    """Square push switch with a coloured lens, 13 x 13 at (x, y)."""
    gid = f"sw{colour}{'L' if lit else 'D'}{uid}"
    defs = _glow_gradient(gid, SWITCH_COLOURS[(colour, lit)])
    return (f"<defs>{defs}</defs>\n<g transform=\"translate({x} {y})\">{_outline(0, 0, 13, 13)}"
            f'<rect x="1.6" y="1.6" width="9.8" height="9.8" rx="1.6" fill="url(#{gid})"/>'
            f'<rect x="2.6" y="2.4" width="7.8" height="3" rx="1.2" fill="#fff" fill-opacity="{0.35 if lit else 0.08}"/>'
            "</g>")


def screw(cx, cy, slot_angle):
    x1, y1 = polar(cx, cy, 3.2, slot_angle)
    x2, y2 = polar(cx, cy, 3.2, slot_angle + 180)
    return "\n".join([
        el("circle", cx=cx + 0.4, cy=cy + 0.9, r=4.6, fill="#000", opacity="0.6", filter="url(#shadow)"),
        el("circle", cx=cx, cy=cy, r=4.3, fill="url(#screw)", stroke="#2a2b2e", stroke_width="0.6"),
        el("line", x1=x1, y1=y1, x2=x2, y2=y2, stroke="#2b2c2f", stroke_width="1.3", stroke_linecap="round"),
    ])


def shelf_symbol(cx, cy, kind):
    """Shelf response symbol: raised low end (low shelf) or raised high end (high shelf)."""
    d = "M-9 -3.5H-3C0 -3.5 0 3.5 3 3.5H9"
    flip = " scale(-1 1)" if kind == "high" else ""
    return (f'<path transform="translate({num(cx)} {num(cy)}){flip}" d="{d}" fill="none" stroke="{LEGEND}" '
            f'stroke-width="1.3" stroke-linecap="round"/>')


def frame(x, y, w, h, title):
    """Engraved box with its title set into the top edge."""
    tw = text_width(title, 7, True) + len(title) * 0.5 + 6
    cx = x + w / 2
    d = (f"M{num(cx - tw / 2)} {y}H{x + 2}Q{x} {y} {x} {y + 2}V{y + h - 2}Q{x} {y + h} {x + 2} {y + h}"
         f"H{x + w - 2}Q{x + w} {y + h} {x + w} {y + h - 2}V{y + 2}Q{x + w} {y} {x + w - 2} {y}H{num(cx + tw / 2)}")
    return "\n".join([
        f'<path d="{d}" transform="translate(0.5 0.5)" fill="none" stroke="#000" stroke-opacity="0.55"/>',
        f'<path d="{d}" transform="translate(1.5 1.5)" fill="none" stroke="#fff" stroke-opacity="0.10"/>',
        text(cx + 1, y + 3.5, title, 7, LEGEND, bold=True, spacing="0.5"),
    ])
