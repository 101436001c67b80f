#include "FastPath.h"

#include <algorithm>

#include "BuildSettings.h"
#include "FilterDesign.h"
#include "SectionGlide.h"

namespace orvel {
namespace {

// Stage slots: low cut 0..3, bands 4..8, high cut 9..12.
constexpr int LowSlot = 0, BandSlot = MaxCutSections, HighSlot = MaxCutSections + NumBands;

// The lanes of one stage record from the coefficients of each channel's set.
template <class B>
void Fill(StageCoefficients& r, const Biquad* const (&c)[B::NumChannels], const double* gain) {
    for (int lane = 0; lane < 2; ++lane) {
        const int ch = lane < B::NumChannels ? lane : 0;
        r.b0[lane] = c[ch]->b0, r.b1[lane] = c[ch]->b1, r.b2[lane] = c[ch]->b2;
        r.a1[lane] = c[ch]->a1, r.a2[lane] = c[ch]->a2;
        r.g[lane] = gain != nullptr ? gain[ch] - 1.0 : 0.0;
    }
}

}  // namespace

template <class B>
FastPath<B>::FastPath() : x(Chunk), gains(2 * Chunk), perSample(size_t(MaxStages) * Chunk) {}

template <class B>
void FastPath<B>::process(EngineState<B>& s, const float* const* inputs, float* const* outputs, int32_t frames,
                          bool accumulate) {
    for (int32_t done = 0; done < frames; done += Chunk)
        chunk(s, inputs, outputs, done, int(std::min<int32_t>(Chunk, frames - done)), accumulate);
}

template <class B>
void FastPath<B>::chunk(EngineState<B>& s, const float* const* inputs, float* const* outputs, int32_t offset,
                        int n, bool accumulate) {
    glideCut<false>(s, n);
    for (int k = 0; k < NumBands; ++k) glideBand(s, k, n);
    glideCut<true>(s, n);
    glideOutput(s, n);
    filter(s, inputs, outputs, offset, n, accumulate);
}

template <class B>
template <bool HighCut>
void FastPath<B>::glideCut(EngineState<B>& s, int n) {
    const int order = HighCut ? s.HighCutOrder : s.LowCutOrder;
    const int sections = order == 1 ? 1 : order / 2;
    const int slot = HighCut ? HighSlot : LowSlot;
    Source* src = HighCut ? high : low;
    auto cutOf = [&](int set) -> CutSection& { return HighCut ? s.sets[set].highCut : s.sets[set].lowCut; };
    bool gliding = false;
    for (int set = 0; set < B::ChannelSets; ++set) gliding = gliding || cutOf(set).GlideCounter > 0;
    for (int m = 0; m < (gliding ? n : 1); ++m) {
        if (gliding)
            for (int set = 0; set < B::ChannelSets; ++set)
                if (cutOf(set).GlideCounter > 0) GlideCutSection<HighCut>(cutOf(set), s.glide, order);
        for (int i = 0; i < sections; ++i) {
            const Biquad* c[B::NumChannels];
            for (int ch = 0; ch < B::NumChannels; ++ch) c[ch] = &cutOf(s.SetOf(ch)).c[i];
            Fill<B>(gliding ? perSample[size_t((slot + i) * Chunk + m)] : constant[slot + i], c, nullptr);
        }
    }
    for (int i = 0; i < sections; ++i)
        src[i] = gliding ? Source{&perSample[size_t((slot + i) * Chunk)], 1} : Source{&constant[slot + i], 0};
}

template <class B>
void FastPath<B>::glideBand(EngineState<B>& s, int k, int n) {
    const int slot = BandSlot + k;
    bool gliding = false;
    for (int set = 0; set < B::ChannelSets; ++set) gliding = gliding || s.sets[set].band[k].GlideCounter > 0;
    bandFrames[k] = s.BandOn[k] ? n : 0;
    for (int m = 0; m < (gliding ? n : 1); ++m) {
        int left = 0;
        if (gliding)
            for (int set = 0; set < B::ChannelSets; ++set) {
                BandSection& b = s.sets[set].band[k];
                if (b.GlideCounter > 0) GlideBandSection(s, k, b);
                left += b.GlideCounter;
            }
        if (left > 0) bandFrames[k] = std::max(bandFrames[k], m + 1);
        const Biquad* c[B::NumChannels];
        double gain[B::NumChannels];
        for (int ch = 0; ch < B::NumChannels; ++ch) {
            c[ch] = &s.sets[s.SetOf(ch)].band[k].c;
            gain[ch] = s.sets[s.SetOf(ch)].band[k].Gc;
        }
        Fill<B>(gliding ? perSample[size_t(slot * Chunk + m)] : constant[slot], c, gain);
    }
    band[k] = gliding ? Source{&perSample[size_t(slot * Chunk)], 1} : Source{&constant[slot], 0};
}

template <class B>
void FastPath<B>::glideOutput(EngineState<B>& s, int n) {
    constexpr int C = B::NumChannels;
    bool gliding = false;
    for (const ChannelSet& set : s.sets) gliding = gliding || set.out.GlideCounter > 0;
    for (int m = 0; m < (gliding ? n : 0); ++m) {
        for (ChannelSet& set : s.sets)
            if (set.out.GlideCounter > 0) GlideOutputGain(set.out, s.glide);
        gains[size_t(2 * m)] = s.sets[0].out.Oc;
        gains[size_t(2 * m + 1)] = s.sets[s.SetOf(C - 1)].out.Oc;
    }
    gainStride = gliding ? 2 : 0;
    constantGain[0] = s.sets[0].out.Oc;
    constantGain[1] = s.sets[s.SetOf(C - 1)].out.Oc;
}

template <class B>
void FastPath<B>::filter(EngineState<B>& s, const float* const* inputs, float* const* outputs, int32_t offset,
                         int n, bool accumulate) {
    constexpr int C = B::NumChannels;
    const int lowStages = s.LowCutOrder == 1 ? 1 : s.LowCutOrder / 2;
    const int highStages = s.HighCutOrder == 1 ? 1 : s.HighCutOrder / 2;
    // The chunk splits where a band stops being filtered.
    int edges[NumBands + 2] = {0, n};
    int nEdges = 2;
    for (int k = 0; k < NumBands; ++k) {
        if (bandFrames[k] <= 0 || bandFrames[k] >= n) continue;
        int at = nEdges++;  // insert in order, before n
        for (; edges[at - 1] > bandFrames[k]; --at) edges[at] = edges[at - 1];
        edges[at] = bandFrames[k];
    }
    for (int e = 0; e + 1 < nEdges; ++e) {
        const int a = edges[e], b = edges[e + 1];
        if (a == b) continue;
        CascadeStage st[MaxStages];
        double lanes[MaxStages][4];
        FilterState* states[MaxStages][2];
        int count = 0;
        // A stage of section `member` (low cut, band or high cut) number i.
        auto add = [&](const Source& src, FilterState* (*pick)(ChannelStates&, int), int i) {
            st[count] = {src.coef + a * src.stride, src.stride, lanes[count]};
            for (int lane = 0; lane < 2; ++lane) {
                FilterState* f = lane < B::NumChannels ? pick(s.states[lane], i) : nullptr;
                states[count][lane] = f;
                lanes[count][lane] = f != nullptr ? f->w1 : 0.0;
                lanes[count][2 + lane] = f != nullptr ? f->w2 : 0.0;
            }
            ++count;
        };
        for (int i = 0; i < lowStages; ++i)
            add(low[i], [](ChannelStates& c, int j) { return &c.lowCut[j]; }, i);
        const int cutsBefore = count;
        for (int k = 0; k < NumBands; ++k)
            if (bandFrames[k] > a) add(band[k], [](ChannelStates& c, int j) { return &c.band[j]; }, k);
        const int bands = count - cutsBefore;
        for (int i = 0; i < highStages; ++i)
            add(high[i], [](ChannelStates& c, int j) { return &c.highCut[j]; }, i);
        FrameIo io;
        io.in[0] = inputs[0] + offset + a, io.in[1] = inputs[C - 1] + offset + a;
        io.out[0] = outputs[0] + offset + a, io.out[1] = outputs[C - 1] + offset + a;
        io.channels = C;
        io.accumulate = accumulate;
        io.dither = &s.dither;
        io.noise = s.DitherNoise;
        io.gain = gainStride != 0 ? &gains[size_t(2 * a)] : constantGain;
        io.gainStride = gainStride;
        io.level[0] = s.LevelFollower[0], io.level[1] = s.LevelFollower[C - 1];
        io.release = s.MeterRelease;
        RunCascade(io, x.data(), b - a, st, cutsBefore, bands, count, wide);
        s.DitherNoise = io.noise;
        for (int c = 0; c < C; ++c) s.LevelFollower[c] = io.level[c];
        for (int i = 0; i < count; ++i)
            for (int lane = 0; lane < 2; ++lane)
                if (states[i][lane] != nullptr) *states[i][lane] = {lanes[i][lane], lanes[i][2 + lane]};
    }
}

template class FastPath<DualBuild>;
template class FastPath<StereoBuild>;
template class FastPath<MonoBuild>;

}  // namespace orvel
