// Audio: the same output as the VST 2 library, changes at their sample offsets,
// the bypass's crossfade, silence flags and parameter flushes.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tests/vst3/Vst2Twin.h"

namespace vst3test {
namespace {

using Audio = std::vector<std::vector<float>>;

// Frames [from, from + n) of every channel.
Audio Slice(const Audio& x, size_t from, size_t n) {
    Audio y;
    for (const auto& ch : x)
        y.emplace_back(ch.begin() + static_cast<std::ptrdiff_t>(from),
                       ch.begin() + static_cast<std::ptrdiff_t>(from + n));
    return y;
}

void Append(Audio& to, const Audio& x) {
    to.resize(x.size());
    for (size_t c = 0; c < x.size(); ++c) to[c].insert(to[c].end(), x[c].begin(), x[c].end());
}

// Index of a parameter by its name in the VST 2 twin.
int IndexOf(orveltest::Instance& vst2, const Build& b, const std::string& name) {
    for (int i = 0; i < b.params; ++i)
        if (vst2.name(i) == name) return i;
    ADD_FAILURE() << "no parameter " << name;
    return 0;
}

class Process : public PerBuild {};

// Program 5 with band 3 raised and the low cut on, noise in blocks of 512: the
// output is VST 2's, bit for bit, under the same dither seed.
TEST_P(Process, GivesTheVst2LibrarysOutput) {
    SeedDither();
    Instance fx(build());
    orveltest::Instance vst2(Vst2Of(build()));
    StartVst2(vst2, 48000, 512);
    vst2.dispatch(vst2::effSetProgram, 0, 5);
    fx.controller->setParamNormalized(ProgramId, 5.0 / (build().programs - 1));
    for (const char* name : {"On3", "Gain3", "Freq3", "LowSlope"}) {
        const std::string n =
            build().dual && name[0] != 'O' && name[0] != 'L' ? std::string(name) + "L" : name;
        const int i = IndexOf(vst2, build(), n);
        vst2.set(i, 0.8f);
        fx.controller->setParamNormalized(static_cast<ParamID>(i), 0.8f);
    }
    const int channels = build().channels;
    float largest = 0;
    for (int block = 0; block < 40; ++block) {
        const Audio in = Noise(channels, 512, static_cast<uint32_t>(block + 1));
        Audio out3, out2(static_cast<size_t>(channels), std::vector<float>(512));
        ASSERT_EQ(fx.process(in, out3), kResultOk);
        std::vector<float*> ip, op;
        for (int c = 0; c < channels; ++c) {
            ip.push_back(const_cast<float*>(in[static_cast<size_t>(c)].data()));
            op.push_back(out2[static_cast<size_t>(c)].data());
        }
        vst2.effect->processReplacing(vst2.effect, ip.data(), op.data(), 512);
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < 512; ++i)
                largest = std::max(largest, std::fabs(out3[static_cast<size_t>(c)][static_cast<size_t>(i)] -
                                                      out2[static_cast<size_t>(c)][static_cast<size_t>(i)]));
    }
    EXPECT_EQ(largest, 0.0f) << "largest difference to the VST 2 output";
    std::printf("%s: largest difference to the VST 2 output over 40 blocks of noise: %g\n", build().name,
                largest);
}

// A change at offset 200 of a 512-frame block gives what the same change at the
// start of a second call gives: it takes effect exactly at its offset. Points
// at offset 0 take effect before the first frame; a point beyond the block
// takes effect after it.
TEST_P(Process, TakesChangesAtTheirSampleOffsets) {
    SeedDither();
    const ParamID gain = 5, freq = 9, on = static_cast<ParamID>(build().params - 8);
    Instance whole(build()), parts(build()), plain(build());
    for (Instance* fx : {&whole, &parts, &plain}) fx->controller->setParamNormalized(on, 1.0);
    const Audio in = Noise(build().channels, 512);

    Changes changes;
    changes.add(gain, 200, 0.2);
    changes.add(freq, 200, 0.3);
    changes.add(freq, 350, 0.9);
    Audio outWhole, outPlain;
    ASSERT_EQ(whole.process(in, outWhole, &changes), kResultOk);
    ASSERT_EQ(plain.process(in, outPlain), kResultOk);

    Audio outParts, piece;
    parts.process(Slice(in, 0, 200), piece);
    Append(outParts, piece);
    Changes at200;
    at200.add(gain, 0, 0.2);
    at200.add(freq, 0, 0.3);
    parts.process(Slice(in, 200, 150), piece, &at200);
    Append(outParts, piece);
    Changes at350;
    at350.add(freq, 0, 0.9);
    parts.process(Slice(in, 350, 162), piece, &at350);
    Append(outParts, piece);

    EXPECT_EQ(outWhole, outParts);
    // Before the offset nothing changed; from it on the output differs.
    EXPECT_TRUE(std::equal(outWhole[0].begin(), outWhole[0].begin() + 200, outPlain[0].begin()));
    EXPECT_NE(outWhole[0][200], outPlain[0][200]);
    EXPECT_FLOAT_EQ(whole.controller->getParamNormalized(freq), 0.9f);

    Changes late;
    late.add(gain, 9999, 0.7);
    whole.process(in, outWhole, &late);
    EXPECT_FLOAT_EQ(whole.controller->getParamNormalized(gain), 0.7f);
}

// Bypass switched on at offset 100: from there the output moves from the
// effect's output to the input in 480 steps (10 ms at 48 kHz), each frame
// wet + (dry - wet) g with g = k / 480 for its k-th frame; then it is the input.
TEST_P(Process, BypassCrossfadesToTheInput) {
    SeedDither();
    Instance fx(build()), wet(build());
    const ParamID gain = 2;  // Gain3 (Gain3L): band 3 raised, so that wet and dry differ
    const ParamID on = static_cast<ParamID>(build().params - 8);
    for (Instance* x : {&fx, &wet}) {
        x->controller->setParamNormalized(gain, 0.9);
        x->controller->setParamNormalized(on, 1.0);
    }
    const Audio in = Noise(build().channels, 1024);
    Audio outWet, out;
    wet.process(in, outWet);
    Changes changes;
    changes.add(BypassId, 100, 1.0);
    ASSERT_EQ(fx.process(in, out, &changes), kResultOk);
    for (size_t c = 0; c < in.size(); ++c) {
        for (size_t i = 0; i < 1024; ++i) {
            const double g = i < 100 ? 0.0 : std::min(1.0, static_cast<double>(i - 99) / 480);
            const double want = outWet[c][i] + (in[c][i] - outWet[c][i]) * g;
            ASSERT_NEAR(out[c][i], want, 1e-6) << "frame " << i;
        }
    }
    EXPECT_EQ(fx.controller->getParamNormalized(BypassId), 1.0);
    fx.process(in, out);
    EXPECT_EQ(out, in);
}

// Silent input, flagged: once the ring has decayed, the outputs are flagged and
// zero; input that is not flagged never gives flags.
TEST_P(Process, FlagsSilenceAfterTheRing) {
    Instance fx(build());
    fx.controller->setParamNormalized(static_cast<ParamID>(build().params - 8), 1.0);  // On3
    Audio out;
    uint64 flags = 99;
    fx.process(Noise(build().channels, 512), out, nullptr, 0, &flags);
    EXPECT_EQ(flags, 0u);
    const uint64 all = (uint64{1} << build().channels) - 1;
    const Audio silence(static_cast<size_t>(build().channels), std::vector<float>(512, 0.0f));
    int blocks = 0;
    const int limit = static_cast<int>(fx.processor->getTailSamples() / 512) + 1;
    for (flags = 0; flags != all && blocks < limit; ++blocks) fx.process(silence, out, nullptr, all, &flags);
    ASSERT_EQ(flags, all) << "not silent within the tail";
    EXPECT_EQ(out, silence);
    fx.process(silence, out, nullptr, 0, &flags);
    EXPECT_EQ(flags, 0u);
}

// A call without frames takes the changes and touches no buffer.
TEST_P(Process, FlushesParametersWithoutFrames) {
    Instance fx(build());
    Changes changes;
    changes.add(3, 0, 0.25);
    changes.add(BypassId, 0, 1.0);
    ProcessData data;
    data.numSamples = 0;
    data.inputParameterChanges = &changes;
    ASSERT_EQ(fx.processor->process(data), kResultOk);
    EXPECT_FLOAT_EQ(fx.controller->getParamNormalized(3), 0.25f);
    EXPECT_EQ(fx.controller->getParamNormalized(BypassId), 1.0);
}

VST3_FOR_EACH_BUILD(Process);

}  // namespace
}  // namespace vst3test
