#include "editor/response/CurveFlags.h"

#include "editor/response/SectionShape.h"
#include "model/ParamLayout.h"

namespace orvel {
namespace {

constexpr uint32_t Bit(int section) { return uint32_t{1} << section; }
// The curve of band b (0..4) within a channel set.
constexpr uint32_t BandBit(int b) { return Bit(b + 1); }

// Sections of one channel set that read channel-block parameter k.
constexpr uint32_t SectionsOfChannelParam(ChannelParam k) {
    const SectionOfParam s = SectionOf(k);
    switch (s.kind) {
    case SectionOfParam::LowCut: return Bit(LowCutSection);
    case SectionOfParam::Band: return BandBit(s.band);
    case SectionOfParam::HighCut: return Bit(HighCutSection);
    case SectionOfParam::Output: break;
    }
    return 0;  // GainOut shifts the drawn curve only
}

// Sections of every channel set that read shared parameter s.
constexpr uint32_t SectionsOfSharedParam(int s) {
    const SectionSet sections = SectionsOfShared(static_cast<SharedParam>(s));
    uint32_t bits = (sections.lowCut ? Bit(LowCutSection) : 0) | (sections.highCut ? Bit(HighCutSection) : 0);
    for (int b = 0; b < NumBands; ++b)
        if (sections.Band(b)) bits |= BandBit(b);
    return bits;
}

}  // namespace

template <class B>
uint32_t CurvesOfParameter(int index) {
    const ParamSlot slot = DecodeIndex<B>(index);
    if (slot.kind == ParamSlot::Channel)
        return SectionsOfChannelParam(static_cast<ChannelParam>(slot.param))
               << (SectionsPerChannel * slot.set);
    if (slot.kind == ParamSlot::None) return 0;
    const uint32_t sections = SectionsOfSharedParam(slot.param);
    uint32_t curves = 0;
    for (int set = 0; set < B::ChannelSets; ++set) curves |= sections << (SectionsPerChannel * set);
    return curves;
}

template uint32_t CurvesOfParameter<DualBuild>(int);
template uint32_t CurvesOfParameter<StereoBuild>(int);
template uint32_t CurvesOfParameter<MonoBuild>(int);

}  // namespace orvel
