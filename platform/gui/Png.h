// PNG files to and from bitmaps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/Bitmap.h"

namespace gui {

// Decodes a PNG (or any picture the decoder knows) held in memory; nothing for bad data.
std::optional<Bitmap> DecodePng(const std::uint8_t* data, std::size_t size);

// Encodes bitmap as an RGBA PNG; empty for an empty bitmap.
std::vector<std::uint8_t> EncodePng(const Bitmap& bitmap);

// Writes bitmap to a PNG file; false when it could not.
bool WritePng(const Bitmap& bitmap, const std::string& path);

}  // namespace gui
