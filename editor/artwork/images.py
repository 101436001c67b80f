"""The small images laid over the panel: pointer dot, knob face, lit lamps and lit switches."""

import parts
from svg import document, el

POINTER_KEY = "#666666"   # RGB (102, 102, 102): transparent in the pointer image
BLACK_KEY = "#000000"     # transparent in the knob face, lamp and switch images


def index_pointer():
    # The dark disc is drawn without anti-aliasing so that the dot's soft edge blends
    # into the knob face colour, never into the key grey.
    body = "\n".join([
        el("rect", width=10, height=10, fill=POINTER_KEY),
        el("circle", cx=5, cy=5, r=4.0, fill=parts.KNOB_FACE, shape_rendering="crispEdges"),
        el("circle", cx=5, cy=5, r=3.0, fill="url(#dotglow)"),
    ])
    return document(10, 10, body, parts.DEFS)


def drejeknap():
    return document(49, 49, el("rect", width=49, height=49, fill=BLACK_KEY))


def selector(pointing):
    body = el("rect", width=30, height=10, fill=BLACK_KEY) + "\n" + parts.lamp(0, 0, True, pointing)
    return document(30, 10, body)


def microswitch(colour):
    body = el("rect", width=13, height=13, fill=BLACK_KEY) + "\n" + parts.microswitch(0, 0, colour, True)
    return document(13, 13, body)
