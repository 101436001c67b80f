#!/usr/bin/env python3
"""Writes the panel artwork as SVG files, one per image of the image list (the chassis once per build).

usage: make_artwork.py PANEL_FACTS OUTPUT_DIR

PANEL_FACTS is the JSON file orvel-panel-facts writes: the panel's geometry and the knob ranges.
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean when run from the build
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
if len(sys.argv) != 3:
    raise SystemExit(__doc__)
os.environ["ORVEL_PANEL_FACTS"] = sys.argv[1]  # read by layout.py

import chassis  # noqa: E402
import images  # noqa: E402
import layout  # noqa: E402

FILES = {
    "index_pointer.svg": images.index_pointer,
    "drejeknap.svg": images.drejeknap,
    "selector_right.svg": lambda: images.selector("right"),
    "selector_left.svg": lambda: images.selector("left"),
    "green_microswitch.svg": lambda: images.microswitch("green"),
    "red_microswitch.svg": lambda: images.microswitch("red"),
}
for build in layout.BUILDS:
    FILES[f"chassis_{build}.svg"] = (lambda b: lambda: chassis.chassis(b))(build)


def main():
    out_dir = sys.argv[2]
    os.makedirs(out_dir, exist_ok=True)
    for name, make in FILES.items():
        path = os.path.join(out_dir, name)
        content = make()
        # Leave files that did not change alone so that only changed images are rasterised again.
        if os.path.exists(path) and open(path, encoding="utf-8").read() == content:
            continue
        with open(path, "w", encoding="utf-8") as f:
            f.write(content)


if __name__ == "__main__":
    main()
