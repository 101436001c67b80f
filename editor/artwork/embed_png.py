#!/usr/bin/env python3
"""Writes a C++ source file holding one file's bytes as an array.

usage: embed_png.py INPUT OUTPUT.cpp SYMBOL
The array is orvel::artwork::data::SYMBOL, its length SYMBOL_size (declared in ImageData.h).
"""

import sys


def main():
    src, dst, symbol = sys.argv[1:4]
    data = open(src, "rb").read()
    rows = (",".join(str(b) for b in data[i:i + 32]) for i in range(0, len(data), 32))
    with open(dst, "w", encoding="ascii") as f:
        f.write(f"// {symbol}: the bytes of {src.rsplit('/', 1)[-1]}, written by embed_png.py.\n")
        f.write('#include "editor/artwork/ImageData.h"\n\nnamespace orvel::artwork::data {\n')
        f.write(f"alignas(16) const unsigned char {symbol}[] = {{\n")
        f.write(",\n".join(rows))
        f.write(f"}};\nconst std::size_t {symbol}_size = sizeof({symbol});\n}}  // namespace orvel::artwork::data\n")


if __name__ == "__main__":
    main()
