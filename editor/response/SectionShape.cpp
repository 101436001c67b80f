/*
 * Derives each section's analog shape from the normalised active set. The curve index picks a
 * channel set (curve / 7) and a section (curve % 7). Section 0 becomes a high-pass from the
 * low-cut parameters, the last one a low-pass from the high-cut ones, and those in between become
 * bands. ChannelReader reads that set's own block and the shared block, always through
 * ActiveValue, so every value lies in 0..1 before it is mapped to physical units.
 */
#include "editor/response/SectionShape.h"

#include <cmath>

#include "editor/response/ActiveValue.h"
#include "model/DesignRules.h"
#include "model/ParamDisplay.h"
#include "model/ParamInfo.h"
#include "model/ParamLayout.h"

namespace orvel {
namespace {

// Reads the parameters of one channel set: its own block and the shared block.
template <class B>
struct ChannelReader {
    const float* set;
    int channel;
    float Value(ChannelParam k) const { return ActiveValue(set, ChannelIndex<B>(channel, k)); }
    float Physical(ChannelParam k, bool shelf = false) const { return PhysicalValue(k, Value(k), shelf); }
    float Shared(SharedParam s) const { return ActiveValue(set, SharedIndex<B>(s)); }
};

SectionShape Cut(ShapeKind kind, float slope, float fc, float q) {
    SectionShape s;
    s.order = CutOrder(slope);
    if (s.order == 0) return s;    // off: flat
    // An order of 1 keeps the default qualities, which the first-order magnitude does not read.
    if (s.order == 2) s.q[0] = q;  // drawn with the set quality itself
    if (s.order >= 4) {
        // The Butterworth qualities scaled by J, taken at float precision.
        const float m = static_cast<float>(CutQualityScale(s.order, q));
        for (int i = 0; i < CutSections(s.order); ++i) s.q[i] = CutSectionQ(s.order, i, m);
    }
    // Kind and corner are set only for an active cut, so a cut that is off stays Flat.
    s.kind = kind;
    s.fc = fc;
    return s;
}

template <class B>
SectionShape Band(const ChannelReader<B>& p, int band) {
    SectionShape s;
    // A band switched off in the shared block keeps the default shape: Flat with gain 1.
    if (!SwitchOn(p.Shared(BandSwitch(band)))) return s;
    // The gain is rounded to float, then widened to double, so the shelf and peak designs below
    // use exactly the g that is stored.
    s.g = static_cast<float>(DecibelGain(p.Physical(BandGain(band))));
    const double g = s.g;
    const double fc = p.Physical(BandFreq(band));
    // ShapeOfBand picks the shape from the band index and the shared low and high shelving
    // switches.
    const BandShape shape = ShapeOfBand(band, SwitchOn(p.Shared(LowShelv)), SwitchOn(p.Shared(HighShelv)));
    const bool lowShelf = shape == BandShape::LowShelf;
    if (shape != BandShape::Peak) {
        // Shelves read the band's Q with the shelf mapping (true) as a slope. The corner is moved
        // from the set frequency by LowShelfCorner or HighShelfCorner using that slope and the
        // gain.
        const double slope = p.Physical(BandQ(band), true);
        s.kind = lowShelf ? ShapeKind::LowShelf : ShapeKind::HighShelf;
        s.fc = lowShelf ? LowShelfCorner(fc, slope, g) : HighShelfCorner(fc, slope, g);
        s.q[0] = ShelfQuality(slope, g);
        return s;
    }
    s.kind = ShapeKind::Peak;
    s.fc = fc;
    // A peak keeps the set frequency as its centre. Its quality depends on the Q value, the gain
    // and the step of the shared EQ type.
    s.q[0] = TypedQuality(p.Physical(BandQ(band)), g, TypeStep(p.Shared(EQType)));
    return s;
}

}  // namespace

template <class B>
SectionShape DesignSection(int curve, const float* activeSet) {
    // An out-of-range curve gives the default flat shape, which SectionMagnitude evaluates as 1.
    if (curve < 0 || curve >= ResponseCurveCount<B>) return {};
    const ChannelReader<B> p{activeSet, curve / SectionsPerChannel};
    const int section = curve % SectionsPerChannel;
    if (section == LowCutSection)
        return Cut(ShapeKind::HighPass, p.Shared(LowSlope), p.Physical(FLowCut), p.Physical(QLowCut));
    if (section == HighCutSection)
        return Cut(ShapeKind::LowPass, p.Shared(HighSlope), p.Physical(FHighCut), p.Physical(QHighCut));
    return Band(p, section - 1);
}

template SectionShape DesignSection<DualBuild>(int, const float*);
template SectionShape DesignSection<StereoBuild>(int, const float*);
template SectionShape DesignSection<MonoBuild>(int, const float*);

}  // namespace orvel
