#include "engine/FastPath.h"

#include <algorithm>
#include <cstring>

#include "engine/CoefficientRun.h"
#include "engine/SectionGlide.h"
#include "model/BuildSettings.h"

namespace orvel {
namespace {

// Two channel sets glide a band alike: the same targets, glide states and
// samples left, bit for bit.
bool SameGlide(const BandSection& a, const BandSection& b) {
    const double x[] = {a.K, a.Q, a.G, a.wK, a.wQ, a.wG}, y[] = {b.K, b.Q, b.G, b.wK, b.wQ, b.wG};
    return std::memcmp(x, y, sizeof x) == 0 && a.GlideCounter == b.GlideCounter;
}

// Stage slots: low cut 0..3, bands 4..8, high cut 9..12.
constexpr int LowSlot = 0, BandSlot = MaxCutSections, HighSlot = MaxCutSections + NumBands;

}  // namespace

template <class B>
FastPath<B>::FastPath() : gains(2 * Chunk), runK(Chunk), runQ(Chunk), runJ(Chunk), runG(Chunk) {
    perSample.reserve(MaxStages);
    for (int slot = 0; slot < MaxStages; ++slot) perSample.emplace_back(size_t(Chunk));
}

template <class B>
void FastPath<B>::process(EngineState<B>& s, const float* const* inputs, float* const* outputs,
                          int32_t frames, bool accumulate) {
    for (int32_t done = 0; done < frames;) {
        const int n = runLength(s, frames - done);
        chunk(s, inputs, outputs, done, n, accumulate);
        done += n;
    }
}

// Frames of the next chunk: at most Chunk, which the per-frame buffers hold;
// the rest of the block where no section needs them (nothing glides but a
// band that glides alone within the wide cascade). Each chunk fills and
// drains the cascade's pipeline, so fewer chunks cost less.
template <class B>
int FastPath<B>::runLength(const EngineState<B>& s, int32_t left) const {
    if (left <= Chunk) return int(left);
    if (!wide) return Chunk;
    bool bandGlides = false;
    for (const ChannelSet& set : s.sets) {
        if (set.lowCut.GlideCounter > 0 || set.highCut.GlideCounter > 0 || set.out.GlideCounter > 0)
            return Chunk;
        for (const BandSection& b : set.band) bandGlides = bandGlides || b.GlideCounter > 0;
    }
    return !bandGlides || generatedBand(s, int(left)) >= 0 ? int(left) : Chunk;
}

template <class B>
void FastPath<B>::chunk(EngineState<B>& s, const float* const* inputs, float* const* outputs, int32_t offset,
                        int n, bool accumulate) {
    const bool quiet = !anyGlides(s);
    if (steady && quiet) {
        // The records of the last chunk; a band filtered there is filtered throughout.
        for (int& frames : bandFrames) frames = frames > 0 ? n : 0;
    } else {
        generated = generatedBand(s, n);
        glideCut<false>(s, n);
        for (int k = 0; k < NumBands; ++k) glideBand(s, k, n);
        glideCut<true>(s, n);
        glideOutput(s, n);
    }
    steady = quiet;
    filter(s, inputs, outputs, offset, n, accumulate);
    if (generated >= 0) {
        for (ChannelSet& set : s.sets) {
            BandSection& b = set.band[generated];
            b.wK = generator.state[0], b.wQ = generator.state[1], b.wG = generator.state[2];
            b.c = generator.coefficients(n - 1);
            b.Gc = generator.gain;
        }
    }
}

template <class B>
bool FastPath<B>::anyGlides(const EngineState<B>& s) {
    bool glides = false;
    for (const ChannelSet& set : s.sets) {
        glides =
            glides || set.lowCut.GlideCounter > 0 || set.highCut.GlideCounter > 0 || set.out.GlideCounter > 0;
        for (const BandSection& b : set.band) glides = glides || b.GlideCounter > 0;
    }
    return glides;
}

// The band that glides within the wide cascade: a band switched on whose
// glide lasts the whole chunk, when no other section glides (so that the
// chunk is one run and the band's register the only one that varies). In the
// dual build both channel sets must glide it alike, bit for bit, as one
// generator then feeds both channels.
template <class B>
int FastPath<B>::generatedBand(const EngineState<B>& s, int n) const {
    if (!wide) return -1;
    for (const ChannelSet& set : s.sets)
        if (set.lowCut.GlideCounter > 0 || set.highCut.GlideCounter > 0) return -1;
    const ChannelSet& first = s.sets[0];
    int found = -1;
    for (int k = 0; k < NumBands; ++k) {
        bool glides = false;
        for (const ChannelSet& set : s.sets) glides = glides || set.band[k].GlideCounter > 0;
        if (!glides) continue;
        if (found >= 0 || first.band[k].GlideCounter < n || !s.BandOn[k]) return -1;
        for (const ChannelSet& set : s.sets)
            if (!SameGlide(set.band[k], first.band[k])) return -1;
        found = k;
    }
    return found;
}

template <class B>
unsigned FastPath<B>::lanesOf(int set) {
    constexpr int C = B::NumChannels;
    unsigned lanes = 0;
    for (int lane = 0; lane < 2; ++lane)
        if (EngineState<B>::SetOf(lane < C ? lane : 0) == set) lanes |= 1u << lane;
    return lanes;
}

template <class B>
template <bool HighCut>
void FastPath<B>::glideCut(EngineState<B>& s, int n) {
    const int order = HighCut ? s.HighCutOrder : s.LowCutOrder;
    const int sections = CutSections(order);
    const int slot = HighCut ? HighSlot : LowSlot;
    Source* src = HighCut ? high : low;
    auto cutOf = [&](int set) -> CutSection& { return HighCut ? s.sets[set].highCut : s.sets[set].lowCut; };
    bool gliding = false;
    for (int set = 0; set < B::ChannelSets; ++set) gliding = gliding || cutOf(set).GlideCounter > 0;
    // Not gliding, as in the last chunk, at the same order: the constant records hold.
    int& kept = keptOrder[HighCut ? 1 : 0];
    if (!gliding && kept == order) return;
    kept = gliding ? -1 : order;
    int steps[B::ChannelSets];
    for (int set = 0; set < B::ChannelSets; ++set) {
        CutSection& cut = cutOf(set);
        steps[set] = std::min(std::max(cut.GlideCounter, 0), n);
        GlideRuns<2>(s.glide, {cut.K, cut.J}, {&cut.wK, &cut.wJ}, {runK.data(), runJ.data()}, steps[set]);
        cut.GlideCounter -= steps[set];
        for (int i = 0; i < sections && steps[set] > 0; ++i) {
            if (order != 1)
                for (int m = 0; m < steps[set]; ++m) runQ[size_t(m)] = CutSectionQ(order, i, runJ[size_t(m)]);
            cut.c[i] = CoefficientRecords(CutKind(HighCut, order), runK.data(),
                                          order == 1 ? nullptr : runQ.data(), nullptr, steps[set],
                                          lanesOf(set), perSample[size_t(slot + i)].data(), wide);
        }
    }
    for (int i = 0; i < sections; ++i) {
        if (!gliding) {
            for (int set = 0; set < B::ChannelSets; ++set)
                FillRecords(cutOf(set).c[i], 1.0, lanesOf(set), &constant[slot + i], 1);
            src[i] = {&constant[slot + i], 0};
            continue;
        }
        // A set whose glide ends within the chunk holds its last coefficients.
        StageCoefficients* rec = perSample[size_t(slot + i)].data();
        for (int set = 0; set < B::ChannelSets; ++set)
            FillRecords(cutOf(set).c[i], 1.0, lanesOf(set), rec + steps[set], n - steps[set]);
        src[i] = {rec, 1};
    }
}

template <class B>
void FastPath<B>::glideBand(EngineState<B>& s, int k, int n) {
    const int slot = BandSlot + k;
    const SectionKind kind = BandKind(s, k);
    if (k == generated) {
        BandSection& b = s.sets[0].band[k];
        generator.kind = kind;
        generator.glide = s.glide;
        generator.target[0] = b.K, generator.target[1] = b.Q, generator.target[2] = b.G;
        generator.state[0] = b.wK, generator.state[1] = b.wQ, generator.state[2] = b.wG;
        for (ChannelSet& set : s.sets) set.band[k].GlideCounter -= n;
        bandFrames[k] = n;
        keptBand[k] = false;
        band[k] = {nullptr, 0, &generator};
        return;
    }
    bool glides = false;
    for (const ChannelSet& set : s.sets) glides = glides || set.band[k].GlideCounter > 0;
    if (!glides && !s.BandOn[k]) {  // switched off, its glide over: not filtered
        bandFrames[k] = 0;
        return;
    }
    // Switched on and not gliding, as in the last chunk: its constant record holds.
    if (!glides && keptBand[k]) {
        bandFrames[k] = n;
        band[k] = {&constant[slot], 0, nullptr};
        return;
    }
    keptBand[k] = !glides;
    StageCoefficients* rec = perSample[size_t(slot)].data();
    int steps[B::ChannelSets];
    int longest = 0;
    bool gliding = false;
    for (int set = 0; set < B::ChannelSets; ++set) {
        BandSection& b = s.sets[set].band[k];
        longest = std::max(longest, b.GlideCounter);
        steps[set] = std::min(std::max(b.GlideCounter, 0), n);
        gliding = gliding || steps[set] > 0;
        GlideRuns<3>(s.glide, {b.K, b.Q, s.BandOn[k] ? b.G : 1.0}, {&b.wK, &b.wQ, &b.wG},
                     {runK.data(), runQ.data(), runG.data()}, steps[set]);
        if (steps[set] == 0) continue;
        b.c = CoefficientRecords(kind, runK.data(), runQ.data(), runG.data(), steps[set], lanesOf(set), rec,
                                 wide);
        b.Gc = runG[size_t(steps[set] - 1)];
        b.GlideCounter -= steps[set];
    }
    // Filtered while switched on, or while a glide has samples left after this one.
    bandFrames[k] = s.BandOn[k] ? n : std::min(std::max(longest - 1, 0), n);
    // Not gliding: one constant record. Gliding: a set whose glide ends within
    // the chunk holds its last coefficients and gain.
    StageCoefficients* to = gliding ? rec : &constant[slot];
    for (int set = 0; set < B::ChannelSets; ++set) {
        const BandSection& b = s.sets[set].band[k];
        const int from = gliding ? steps[set] : 0;
        FillRecords(b.c, b.Gc, lanesOf(set), to + from, gliding ? n - from : 1);
    }
    band[k] = {to, gliding ? 1 : 0, nullptr};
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
    const int lowStages = CutSections(s.LowCutOrder);
    const int highStages = CutSections(s.HighCutOrder);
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
            st[count] = {src.coef + a * src.stride, src.stride, lanes[count], src.gliding};
            for (int lane = 0; lane < 2; ++lane) {
                FilterState* f = lane < B::NumChannels ? pick(s.states[lane], i) : nullptr;
                states[count][lane] = f;
                lanes[count][lane] = f != nullptr ? f->w1 : 0.0;
                lanes[count][2 + lane] = f != nullptr ? f->w2 : 0.0;
            }
            ++count;
        };
        for (int i = 0; i < lowStages; ++i)
            add(
                low[i], [](ChannelStates& c, int j) { return &c.lowCut[j]; }, i);
        const int cutsBefore = count;
        for (int k = 0; k < NumBands; ++k)
            if (bandFrames[k] > a)
                add(
                    band[k], [](ChannelStates& c, int j) { return &c.band[j]; }, k);
        const int bands = count - cutsBefore;
        for (int i = 0; i < highStages; ++i)
            add(
                high[i], [](ChannelStates& c, int j) { return &c.highCut[j]; }, i);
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
        RunCascade(io, scratch, b - a, st, cutsBefore, bands, count, width);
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
