// The editor panel's image list: seven PNG images per build and size (100, 150 or
// 200 %), compiled into the library. The chassis (image 2) differs between the
// builds; the other six are shared. Sizes below are those at 100 %.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

#include "editor/artwork/ImageData.h"
#include "model/BuildSettings.h"

namespace orvel::artwork {

enum class ImageIndex : int {
    IndexPointer = 0,      // knob pointer dot, 10 x 10, grey RGB (102, 102, 102) is transparent
    Drejeknap = 1,         // knob face, 49 x 49, all transparent black
    Chassis = 2,           // the panel, 645 x 478, opaque
    SelectorRight = 3,     // lit selector lamp, arrow at the right, 30 x 10, black is transparent
    SelectorLeft = 4,      // lit selector lamp, arrow at the left, 30 x 10, black is transparent
    GreenMicroswitch = 5,  // lit green switch, 13 x 13, black is transparent
    RedMicroswitch = 6,    // lit red switch, 13 x 13, black is transparent
};
inline constexpr int ImageCount = 7;

struct Rgb {
    uint8_t r, g, b;
    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

struct Image {
    std::string_view name;  // display name in the image list
    int width;              // at the list's size
    int height;
    bool transparent;  // pixels of exactly keyColour are not drawn
    Rgb keyColour;
    std::span<const unsigned char> png;  // the PNG file (8-bit RGB or RGBA, fully opaque)
};

using ImageList = std::array<Image, ImageCount>;

// The PNG files of one picture at 100, 150 and 200 %.
struct Sizes {
    std::span<const unsigned char> at100, at150, at200;
};

// Which of EditorScales a size is (0, 1, 2); throws std::invalid_argument naming
// the sizes that exist for any other.
int SizeSlot(int scale);

// The image list at a size (100, 150 or 200) with the given chassis pictures.
ImageList MakeImageList(int scale, const Sizes& chassis);

// The three sizes of one compiled-in picture.
#define ORVEL_ARTWORK_SIZES(name)                                                     \
    Sizes {                                                                           \
        {data::name, data::name##_size}, {data::name##_150, data::name##_150_size}, { \
            data::name##_200, data::name##_200_size                                   \
        }                                                                             \
    }

// The image list of one build at a size; links only that build's chassis.
template <Variant V>
const ImageList& Images(int scale = 100) {
    static const std::array<ImageList, 3> lists = [] {
        Sizes chassis;
        if constexpr (V == Variant::Dual)
            chassis = ORVEL_ARTWORK_SIZES(chassis_dual);
        else if constexpr (V == Variant::Stereo)
            chassis = ORVEL_ARTWORK_SIZES(chassis_stereo);
        else
            chassis = ORVEL_ARTWORK_SIZES(chassis_mono);
        return std::array<ImageList, 3>{MakeImageList(100, chassis), MakeImageList(150, chassis),
                                        MakeImageList(200, chassis)};
    }();
    return lists[static_cast<std::size_t>(SizeSlot(scale))];
}

// The image list of any build chosen at run time (links all three chassis).
const ImageList& Images(Variant variant, int scale = 100);

// The image with this display name, or null.
const Image* FindImage(const ImageList& list, std::string_view name);

inline const Image& GetImage(const ImageList& list, ImageIndex index) {
    return list[static_cast<int>(index)];
}

}  // namespace orvel::artwork
