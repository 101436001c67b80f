#include "CurveFlags.h"

#include "BuildSettings.h"
#include "ParamTables.h"
#include "SectionShape.h"

namespace orvel {
namespace {

constexpr uint32_t Bit(int section) { return uint32_t{1} << section; }
constexpr uint32_t AllBands = Bit(1) | Bit(2) | Bit(3) | Bit(4) | Bit(5);

// Sections of one channel set that read channel-block parameter k.
constexpr uint32_t SectionsOfChannelParam(int k) {
    if (k >= Gain1 && k <= Gain5) return Bit(k - Gain1 + 1);
    if (k >= Freq1 && k <= Freq5) return Bit(k - Freq1 + 1);
    if (k >= Q1 && k <= Q5) return Bit(k - Q1 + 1);
    if (k == FLowCut || k == QLowCut) return Bit(LowCutSection);
    if (k == FHighCut || k == QHighCut) return Bit(HighCutSection);
    return 0;  // GainOut shifts the drawn curve only
}

// Sections of every channel set that read shared parameter s.
constexpr uint32_t SectionsOfSharedParam(int s) {
    if (s == LowShelv) return Bit(1);
    if (s == HighShelv) return Bit(5);
    if (s >= On1 && s <= On5) return Bit(s - On1 + 1);
    if (s == LowSlope) return Bit(LowCutSection);
    if (s == HighSlope) return Bit(HighCutSection);
    if (s == EQType) return AllBands;
    return 0;
}

}  // namespace

template <class B>
uint32_t CurvesOfParameter(int index) {
    if (index < 0 || index >= B::NumParams) return 0;
    if (index < B::SharedBase)
        return SectionsOfChannelParam(index % ChannelBlockSize)
               << (SectionsPerChannel * (index / ChannelBlockSize));
    const uint32_t sections = SectionsOfSharedParam(index - B::SharedBase);
    uint32_t curves = 0;
    for (int set = 0; set < B::ChannelSets; ++set) curves |= sections << (SectionsPerChannel * set);
    return curves;
}

template uint32_t CurvesOfParameter<DualBuild>(int);
template uint32_t CurvesOfParameter<StereoBuild>(int);
template uint32_t CurvesOfParameter<MonoBuild>(int);

}  // namespace orvel
