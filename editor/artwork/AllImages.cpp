/*
 * Picks a build's cached image list at run time; any variant other than Stereo or Mono gets the
 * Dual list.
 */
#include "editor/artwork/Artwork.h"

namespace orvel::artwork {

const ImageList& Images(Variant variant, int scale) {
    switch (variant) {
    case Variant::Stereo: return Images<Variant::Stereo>(scale);
    case Variant::Mono: return Images<Variant::Mono>(scale);
    case Variant::Dual: break;
    }
    return Images<Variant::Dual>(scale);
}

}  // namespace orvel::artwork
