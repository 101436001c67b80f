// Where each parameter sits in a build's flat index: a channel block per
// channel set, then the shared block. Everything that turns an index into a
// channel set and a parameter, or back, reads this header.
#pragma once

#include "model/BuildSettings.h"

namespace orvel {

// Position within a channel block (a knob's Tag).
enum ChannelParam : int {
    Gain1 = 0,
    Gain2,
    Gain3,
    Gain4,
    Gain5,
    GainOut,
    FLowCut,
    Freq1,
    Freq2,
    Freq3,
    Freq4,
    Freq5,
    FHighCut,
    QLowCut,
    Q1,
    Q2,
    Q3,
    Q4,
    Q5,
    QHighCut,
};

// Position within the shared block.
enum SharedParam : int {
    LowShelv = 0,
    HighShelv,
    On1,
    On2,
    On3,
    On4,
    On5,
    LowSlope,
    HighSlope,
    EQType,
    Reserved1,
    Reserved2,
};

constexpr int NumBands = 5;

// The parameters of band b (0..4).
constexpr ChannelParam BandGain(int b) { return static_cast<ChannelParam>(Gain1 + b); }
constexpr ChannelParam BandFreq(int b) { return static_cast<ChannelParam>(Freq1 + b); }
constexpr ChannelParam BandQ(int b) { return static_cast<ChannelParam>(Q1 + b); }
constexpr SharedParam BandSwitch(int b) { return static_cast<SharedParam>(On1 + b); }

// The bands the shelf switches act on: LowShelv makes the first band a low
// shelf, HighShelv the last a high shelf.
constexpr int LowShelfBand = 0;
constexpr int HighShelfBand = NumBands - 1;

// The section of a channel set that a channel parameter belongs to.
struct SectionOfParam {
    enum Kind { LowCut, Band, HighCut, Output } kind;
    int band;  // 0..4 for Band
};
constexpr SectionOfParam SectionOf(ChannelParam k) {
    if (k <= Gain5) return {SectionOfParam::Band, k - Gain1};
    if (k == GainOut) return {SectionOfParam::Output, 0};
    if (k == FLowCut || k == QLowCut) return {SectionOfParam::LowCut, 0};
    if (k == FHighCut || k == QHighCut) return {SectionOfParam::HighCut, 0};
    if (k <= Freq5) return {SectionOfParam::Band, k - Freq1};
    return {SectionOfParam::Band, k - Q1};
}

// Sections of a channel set: the cuts and a bit per band.
struct SectionSet {
    bool lowCut = false, highCut = false;
    unsigned bands = 0;  // bit b: band b
    constexpr bool Band(int b) const { return ((bands >> b) & 1u) != 0; }
};

// The sections of every channel set that a shared parameter reads: a shelf
// switch its band, a band's switch its band, a slope its cut, the EQ type
// every band; the reserved ones none.
constexpr SectionSet SectionsOfShared(SharedParam s) {
    switch (s) {
    case LowShelv: return {false, false, 1u << LowShelfBand};
    case HighShelv: return {false, false, 1u << HighShelfBand};
    case On1:
    case On2:
    case On3:
    case On4:
    case On5: return {false, false, 1u << (s - On1)};
    case LowSlope: return {true, false, 0};
    case HighSlope: return {false, true, 0};
    case EQType: return {false, false, (1u << NumBands) - 1};
    case Reserved1:
    case Reserved2: break;
    }
    return {};
}

// A flat index decoded: a channel parameter of one channel set, a shared
// parameter, or no parameter at all (an index out of range).
struct ParamSlot {
    enum Kind { Channel, Shared, None } kind = None;
    int set = 0;    // channel set of a channel parameter
    int param = 0;  // ChannelParam or SharedParam
};

// Index of channel-block parameter k of channel set `set` in build B.
template <class B>
constexpr int ChannelIndex(int set, int k) {
    return set * ChannelBlockSize + k;
}
// Index of shared parameter s in build B.
template <class B>
constexpr int SharedIndex(int s) {
    return B::SharedBase + s;
}

template <class B>
constexpr ParamSlot DecodeIndex(int index) {
    if (index < 0 || index >= B::NumParams) return {};
    if (index < B::SharedBase)
        return {ParamSlot::Channel, index / ChannelBlockSize, index % ChannelBlockSize};
    return {ParamSlot::Shared, 0, index - B::SharedBase};
}

// The build has a left and a right channel set (and the editor's channel modes).
template <class B>
constexpr bool TwoChannelSets = B::ChannelSets == 2;

static_assert(DecodeIndex<DualBuild>(ChannelIndex<DualBuild>(1, Q3)).set == 1 &&
              DecodeIndex<DualBuild>(ChannelIndex<DualBuild>(1, Q3)).param == Q3 &&
              DecodeIndex<StereoBuild>(SharedIndex<StereoBuild>(EQType)).param == EQType &&
              DecodeIndex<MonoBuild>(MonoBuild::NumParams).kind == ParamSlot::None);
static_assert(SectionOf(Q5).band == 4 && SectionOf(QLowCut).kind == SectionOfParam::LowCut);
static_assert(SectionsOfShared(BandSwitch(2)).bands == 4u && SectionsOfShared(HighSlope).highCut);

}  // namespace orvel
