#!/usr/bin/env python3
"""Writes the user's manual with its pictures inside it, so that it stays one file.

usage: inline_pictures.py MANUAL.html PICTURE_DIR OUT.html

Every src="pictures/NAME.png" of the manual becomes a data: address holding
PICTURE_DIR/NAME.png. A picture that is missing is an error.
"""

import base64
import os
import re
import sys


def main():
    manual, pictures, out = sys.argv[1:4]
    text = open(manual, encoding="utf-8").read()

    def inline(match):
        path = os.path.join(pictures, match.group(1))
        if not os.path.isfile(path):
            sys.exit(f"inline_pictures.py: {manual} shows {match.group(1)}, but {path} does not exist")
        data = base64.b64encode(open(path, "rb").read()).decode("ascii")
        return f'src="data:image/png;base64,{data}"'

    text = re.sub(r'src="pictures/([A-Za-z0-9_.-]+\.png)"', inline, text)
    tmp = out + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, out)


if __name__ == "__main__":
    main()
