#include "Artwork.h"

namespace orvel::artwork {

const ImageList& Images(Variant variant) {
    switch (variant) {
    case Variant::Stereo: return Images<Variant::Stereo>();
    case Variant::Mono: return Images<Variant::Mono>();
    case Variant::Dual: break;
    }
    return Images<Variant::Dual>();
}

}  // namespace orvel::artwork
