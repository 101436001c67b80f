#include "engine/UpdateCoefficients.h"

#include <cstring>

#include "engine/FilterDesign.h"
#include "model/ParamInfo.h"

namespace orvel {
namespace {

// Sections flagged for recomputation in phase 1, per channel set.
struct Flags {
    bool lowCut = false, highCut = false, out = false;
    bool band[NumBands] = {};
};

template <class B>
class Updater {
public:
    Updater(EngineState<B>& s, ParamStore<B::NumParams>& p) : s(s), p(p) {}

    // Answers whether anything changed: a parameter collected or a band's switch.
    bool run() {
        bool changed = false;
        if (p.takeAnyChanged())
            for (int i = 0; i < B::NumParams; ++i)
                if (p.takeChanged(i)) collect(i), changed = true;
        for (int set = 0; set < B::ChannelSets; ++set) {
            if (flags[set].lowCut) designCut(set, s.sets[set].lowCut, FLowCut, QLowCut, s.LowCutOrder);
            for (int k = 0; k < NumBands; ++k)
                if (flags[set].band[k]) designBand(set, k);
            if (flags[set].highCut) designCut(set, s.sets[set].highCut, FHighCut, QHighCut, s.HighCutOrder);
        }
        for (int set = 0; set < B::ChannelSets; ++set)
            if (flags[set].out) designOutput(set);
        for (int k = 0; k < NumBands; ++k) {
            const bool on = SwitchOn(shared(BandSwitch(k)));
            changed = changed || on != s.BandOn[k];
            s.BandOn[k] = on;
        }
        return changed;
    }

private:
    float channel(int set, int k) const { return p.value(ChannelIndex<B>(set, k)); }
    float shared(int k) const { return p.value(SharedIndex<B>(k)); }

    void collect(int index) {
        const ParamSlot slot = DecodeIndex<B>(index);
        if (slot.kind == ParamSlot::Channel) {
            Flags& f = flags[slot.set];
            const SectionOfParam section = SectionOf(static_cast<ChannelParam>(slot.param));
            switch (section.kind) {
            case SectionOfParam::LowCut: f.lowCut = true; break;
            case SectionOfParam::Band: f.band[section.band] = true; break;
            case SectionOfParam::HighCut: f.highCut = true; break;
            case SectionOfParam::Output: f.out = true; break;
            }
            return;
        }
        const auto k = static_cast<SharedParam>(slot.param);
        const float v = p.value(index);
        switch (k) {
        case LowShelv: s.LowShelfOn = SwitchOn(v); break;
        case HighShelv: s.HighShelfOn = SwitchOn(v); break;
        case On1:
        case On2:
        case On3:
        case On4:
        case On5:
            // A band's switch moves its gain's glide target only: the design
            // stays. A band switched off glides out only if it ever played;
            // one that has not stays skipped, so its first glide starts from zero.
            for (ChannelSet& set : s.sets)
                if (SwitchOn(v) || set.band[k - On1].HasGlided) startGlide(set.band[k - On1]);
            return;
        case LowSlope:
            s.LowCutOrder = CutOrder(v);
            for (ChannelStates& c : s.states)
                for (FilterState& st : c.lowCut) st = {};
            break;
        case HighSlope:
            s.HighCutOrder = CutOrder(v);
            for (ChannelStates& c : s.states)
                for (FilterState& st : c.highCut) st = {};
            break;
        case EQType:
        case Reserved1:
        case Reserved2: break;
        }
        // Every section the parameter reads is designed anew, in every channel set.
        const SectionSet sections = SectionsOfShared(k);
        for (Flags& f : flags) {
            f.lowCut = f.lowCut || sections.lowCut;
            f.highCut = f.highCut || sections.highCut;
            for (int b = 0; b < NumBands; ++b) f.band[b] = f.band[b] || sections.Band(b);
        }
    }

    // The order, like the shelf switches, is taken only where its change is
    // collected, which flags every channel set: a value the host writes while
    // this runs must not give one set sections designed for another order.
    void designCut(int set, CutSection& cut, int freq, int quality, int order) {
        if (order != 0) {
            cut.K = CutoffWarp(ChannelValue(freq, channel(set, freq)), s.SampleRateHz);
            if (order != 1) cut.J = CutQualityScale(order, ChannelValue(quality, channel(set, quality)));
        }
        cut.GlideCounter = s.GlideLength;
    }

    // A set whose values are those set 0's design used in this pass takes
    // set 0's targets: the same design from the same values, computed once.
    void designBand(int set, int k) {
        BandSection& band = s.sets[set].band[k];
        const float values[3] = {channel(set, BandGain(k)), channel(set, BandFreq(k)),
                                 channel(set, BandQ(k))};
        if (set > 0 && firstBand[k] && std::memcmp(values, firstValues[k], sizeof values) == 0) {
            const BandSection& first = s.sets[0].band[k];
            band.K = first.K, band.Q = first.Q, band.G = first.G;
        } else {
            const double G = LinearGain(values[0]);
            const double f = ChannelValue(BandFreq(k), values[1]);
            const double v = values[2];
            const double fs = s.SampleRateHz;
            SectionTargets t;
            switch (ShapeOfBand(k, s.LowShelfOn, s.HighShelfOn)) {
            case BandShape::LowShelf: t = LowShelfDesign(f, ShelfSlope(v), G, fs); break;
            case BandShape::HighShelf: t = HighShelfDesign(f, ShelfSlope(v), G, fs); break;
            case BandShape::Peak:
                t = PeakDesign(f, ChannelValue(BandQ(k), v), G, TypeStep(shared(EQType)), fs);
                break;
            }
            band.K = t.K;
            band.Q = t.Q;
            band.G = G;
            if (set == 0) firstBand[k] = true, std::memcpy(firstValues[k], values, sizeof values);
        }
        if (SwitchOn(shared(BandSwitch(k)))) startGlide(band);
    }

    // Before the first resume there is no glide length: nothing glides yet.
    void startGlide(BandSection& band) {
        band.GlideCounter = s.GlideLength;
        band.HasGlided = band.HasGlided || s.GlideLength > 0;
    }

    void designOutput(int set) {
        OutputGain& out = s.sets[set].out;
        out.G = LinearGain(channel(set, GainOut));
        out.GlideCounter = s.GlideLength;
    }

    EngineState<B>& s;
    ParamStore<B::NumParams>& p;
    Flags flags[B::ChannelSets];
    bool firstBand[NumBands] = {};   // band k of set 0 designed in this pass,
    float firstValues[NumBands][3];  // from its gain, frequency and quality
};

}  // namespace

template <class B>
bool UpdateCoefficients(EngineState<B>& s, ParamStore<B::NumParams>& params) {
    return Updater<B>(s, params).run();
}

template bool UpdateCoefficients(EngineState<DualBuild>&, ParamStore<DualBuild::NumParams>&);
template bool UpdateCoefficients(EngineState<StereoBuild>&, ParamStore<StereoBuild::NumParams>&);
template bool UpdateCoefficients(EngineState<MonoBuild>&, ParamStore<MonoBuild::NumParams>&);

}  // namespace orvel
