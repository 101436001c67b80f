// Lengths of the 100 % panel at another size: the one rounding that the artwork,
// the window and every control share.
#pragma once

namespace orvel::artwork {

// length * scale / 100, halves rounded up as the SVG rasteriser rounds a picture's size.
constexpr int Scaled(int length, int scale) { return (length * scale + 50) / 100; }

}  // namespace orvel::artwork
