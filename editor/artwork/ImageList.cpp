#include "Artwork.h"

namespace orvel::artwork {

namespace {
constexpr Rgb Black{0, 0, 0};
constexpr Rgb PointerGrey{102, 102, 102};

std::span<const unsigned char> Bytes(const unsigned char* data, std::size_t size) { return {data, size}; }
}  // namespace

ImageList MakeImageList(std::span<const unsigned char> chassisPng) {
    using namespace data;
    return {{
        {"Index Pointer", 10, 10, true, PointerGrey, Bytes(index_pointer, index_pointer_size)},
        {"Drejeknap", 49, 49, true, Black, Bytes(drejeknap, drejeknap_size)},
        {"Chassis", 645, 478, false, Black, chassisPng},
        {"Selector Right", 30, 10, true, Black, Bytes(selector_right, selector_right_size)},
        {"Selector Left", 30, 10, true, Black, Bytes(selector_left, selector_left_size)},
        {"Green Microswitch", 13, 13, true, Black, Bytes(green_microswitch, green_microswitch_size)},
        {"Red Microswitch", 13, 13, true, Black, Bytes(red_microswitch, red_microswitch_size)},
    }};
}

const Image* FindImage(const ImageList& list, std::string_view name) {
    for (const Image& image : list)
        if (image.name == name) return &image;
    return nullptr;
}

}  // namespace orvel::artwork
