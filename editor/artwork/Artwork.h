// The editor panel's image list: seven PNG images per build, compiled into the library.
// The chassis (image 2) differs between the builds; the other six are shared.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "BuildSettings.h"
#include "ImageData.h"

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
    int width;
    int height;
    bool transparent;  // pixels of exactly keyColour are not drawn
    Rgb keyColour;
    std::span<const unsigned char> png;  // the PNG file (8-bit RGB or RGBA, fully opaque)
};

using ImageList = std::array<Image, ImageCount>;

// The image list with the given chassis picture.
ImageList MakeImageList(std::span<const unsigned char> chassisPng);

// The image list of one build; links only that build's chassis.
template <Variant V>
const ImageList& Images() {
    static const ImageList list = [] {
        if constexpr (V == Variant::Dual)
            return MakeImageList({data::chassis_dual, data::chassis_dual_size});
        else if constexpr (V == Variant::Stereo)
            return MakeImageList({data::chassis_stereo, data::chassis_stereo_size});
        else
            return MakeImageList({data::chassis_mono, data::chassis_mono_size});
    }();
    return list;
}

// The image list of any build chosen at run time (links all three chassis).
const ImageList& Images(Variant variant);

// The image with this display name, or null.
const Image* FindImage(const ImageList& list, std::string_view name);

inline const Image& GetImage(const ImageList& list, ImageIndex index) {
    return list[static_cast<int>(index)];
}

}  // namespace orvel::artwork
