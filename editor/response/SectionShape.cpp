#include "SectionShape.h"

#include <cmath>

#include "ActiveValue.h"
#include "BuildSettings.h"
#include "ParamDisplay.h"
#include "ParamTables.h"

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

// Butterworth qualities of the second-order sections of an 8th-order cut.
constexpr double EighthOrderQ[4] = {0.50979, 0.60134, 0.89998, 2.56292};

SectionShape Cut(ShapeKind kind, float slope, float fc, float q) {
    SectionShape s;
    switch (SlopeStep(slope)) {
    case 0: {
        const float m = static_cast<float>(std::sqrt(std::sqrt(q / 0.707)));
        for (int i = 0; i < 4; ++i) s.q[i] = EighthOrderQ[i] * m;
        s.order = 8;
        break;
    }
    case 1: {
        const float m = static_cast<float>(std::sqrt(q / 0.707));
        s.q[0] = 0.5412 * m;
        s.q[1] = 1.30654 * m;
        s.order = 4;
        break;
    }
    case 2:
        s.q[0] = q;
        s.order = 2;
        break;
    case 3: s.order = 1; break;
    default: return s;  // off: flat
    }
    s.kind = kind;
    s.fc = fc;
    return s;
}

// Bandwidth of a peak under the equaliser type (steps 0..3 are "Type1".."Type4").
double PeakQ(int type, double q, double g) {
    const bool boost = g > 1.0;
    switch (type) {
    case 0: return boost ? q : q * g;
    case 2: return q * std::sqrt(g / 10.0);
    case 3: return boost ? q * g / 10.0 : q / 10.0;
    default: return q;
    }
}

template <class B>
SectionShape Band(const ChannelReader<B>& p, int band) {
    SectionShape s;
    if (!SwitchOn(p.Shared(static_cast<SharedParam>(On1 + band - 1)))) return s;
    const auto gain = static_cast<ChannelParam>(Gain1 + band - 1);
    const auto freq = static_cast<ChannelParam>(Freq1 + band - 1);
    const auto quality = static_cast<ChannelParam>(Q1 + band - 1);
    const double db = p.Physical(gain);
    s.g = static_cast<float>(std::pow(10.0, db / 20.0));
    const double g = s.g;
    const double fc = p.Physical(freq);
    const bool lowShelf = band == 1 && SwitchOn(p.Shared(LowShelv));
    const bool highShelf = band == 5 && SwitchOn(p.Shared(HighShelv));
    if (lowShelf || highShelf) {
        const double slope = p.Physical(quality, true);
        s.kind = lowShelf ? ShapeKind::LowShelf : ShapeKind::HighShelf;
        s.fc = lowShelf ? fc * std::pow(10.0 / g, 0.25) * 0.707 / slope
                        : fc * std::pow(g / 10.0, 0.25) * slope / 0.707;
        s.q[0] = g > 1.0 ? slope : slope / std::sqrt(g);
        return s;
    }
    s.kind = ShapeKind::Peak;
    s.fc = fc;
    s.q[0] = PeakQ(TypeStep(p.Shared(EQType)), p.Physical(quality), g);
    return s;
}

}  // namespace

template <class B>
SectionShape DesignSection(int curve, const float* activeSet) {
    if (curve < 0 || curve >= ResponseCurveCount<B>) return {};
    const ChannelReader<B> p{activeSet, curve / SectionsPerChannel};
    const int section = curve % SectionsPerChannel;
    if (section == LowCutSection)
        return Cut(ShapeKind::HighPass, p.Shared(LowSlope), p.Physical(FLowCut), p.Physical(QLowCut));
    if (section == HighCutSection)
        return Cut(ShapeKind::LowPass, p.Shared(HighSlope), p.Physical(FHighCut), p.Physical(QHighCut));
    return Band(p, section);
}

template SectionShape DesignSection<DualBuild>(int, const float*);
template SectionShape DesignSection<StereoBuild>(int, const float*);
template SectionShape DesignSection<MonoBuild>(int, const float*);

}  // namespace orvel
