// What a careless or hostile host may do: odd rates and block sizes, missing
// buffers, NaN and infinities in audio and values, changes out of order.
#include <cmath>
#include <limits>

#include "tests/vst3/Vst3Rig.h"

namespace vst3test {
namespace {

using Audio = std::vector<std::vector<float>>;

// Returns true only when every sample of every channel is finite. Empty audio counts as finite.
bool Finite(const Audio& x) {
    for (const auto& ch : x)
        for (float v : ch)
            if (!std::isfinite(v)) return false;
    return true;
}

class Hostile : public PerBuild {};

TEST_P(Hostile, RefusesRatesAndSampleSizesItCannotHonour) {
    Instance fx(build());
    // setupProcessing is called with the component inactive.
    fx.component->setActive(false);
    const double nan = std::numeric_limits<double>::quiet_NaN(),
                 inf = std::numeric_limits<double>::infinity();
    // Refused rates: zero, negative, NaN, infinity, 999 Hz and 1e12 Hz.
    for (double rate : {0.0, -48000.0, nan, inf, 999.0, 1e12}) {
        ProcessSetup setup{kRealtime, kSample32, 512, rate};
        EXPECT_NE(fx.processor->setupProcessing(setup), kResultOk) << rate;
    }
    // A 64-bit sample size is refused even at an ordinary rate.
    ProcessSetup wide{kRealtime, kSample64, 512, 48000};
    EXPECT_NE(fx.processor->setupProcessing(wide), kResultOk);
    // Odd rates it takes: the output stays finite.
    for (double rate : {1000.0, 11025.5, 7e6}) {
        ProcessSetup setup{kRealtime, kSample32, 512, rate};
        ASSERT_EQ(fx.processor->setupProcessing(setup), kResultOk) << rate;
        fx.component->setActive(true);
        Audio out;
        fx.process(Noise(build().channels, 512), out);
        EXPECT_TRUE(Finite(out)) << rate;
        fx.component->setActive(false);
    }
    // Restores the active state that the test switched off at its start.
    fx.component->setActive(true);
}

// Blocks of any size, also beyond the size announced, give what blocks of 512 give.
TEST_P(Hostile, AnyBlockSizeGivesTheSameOutput) {
    SeedDither();
    const Audio in = Noise(build().channels, 12000);
    Instance reference(build()), odd(build());
    // Both instances get the same value for parameter params − 8, so they run identical settings.
    for (Instance* fx : {&reference, &odd})
        fx->controller->setParamNormalized(static_cast<ParamID>(build().params - 8), 1.0);
    Audio want, got, piece;
    // The reference runs 24 blocks of 500 frames (12000 / 500). The min keeps the last slice
    // inside the input.
    for (size_t from = 0; from < 12000; from += 500) {
        Audio part;
        for (const auto& ch : in)
            part.emplace_back(ch.begin() + static_cast<std::ptrdiff_t>(from),
                              ch.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(from + 500, 12000)));
        reference.process(part, piece);
        want.resize(piece.size());
        for (size_t c = 0; c < piece.size(); ++c)
            want[c].insert(want[c].end(), piece[c].begin(), piece[c].end());
    }
    size_t from = 0;
    // 1 + 7 + 492 + 5000 + 6500 = 12000, the same input as the reference. The last two blocks
    // exceed the 512 frames announced.
    for (size_t n : {1, 7, 492, 5000, 6500}) {
        Audio part;
        for (const auto& ch : in)
            part.emplace_back(ch.begin() + static_cast<std::ptrdiff_t>(from),
                              ch.begin() + static_cast<std::ptrdiff_t>(from + n));
        odd.process(part, piece);
        got.resize(piece.size());
        for (size_t c = 0; c < piece.size(); ++c)
            got[c].insert(got[c].end(), piece[c].begin(), piece[c].end());
        from += n;
    }
    // The comparison is exact equality, not nearness.
    EXPECT_EQ(got, want);
}

TEST_P(Hostile, MissingBuffersAreSurvived) {
    Instance fx(build());
    std::vector<float> buffer(512, 0.5f);
    // Every channel pointer leads to the same buffer, so inputs and outputs alias one another.
    std::vector<float*> channels(static_cast<size_t>(build().channels), buffer.data());
    std::vector<float*> nulls(static_cast<size_t>(build().channels), nullptr);
    struct Case {
        float** in;
        float** out;
        int32 inChannels, outChannels;
    } cases[] = {
        {nullptr, nullptr, build().channels, build().channels},
        {channels.data(), nullptr, build().channels, build().channels},
        {channels.data(), nulls.data(), build().channels, build().channels},
        {nulls.data(), channels.data(), build().channels, build().channels},
        {channels.data(), channels.data(), 0, 0},
        {channels.data(), channels.data(), build().channels - 1, build().channels},
    };
    for (const Case& c : cases) {
        AudioBusBuffers inBus, outBus;
        inBus.numChannels = c.inChannels;
        inBus.channelBuffers32 = c.in;
        outBus.numChannels = c.outChannels;
        outBus.channelBuffers32 = c.out;
        ProcessData data;
        data.numSamples = 512;
        data.numInputs = data.numOutputs = 1;
        data.inputs = &inBus;
        data.outputs = &outBus;
        // Each case is processed three ways: with the buses as given, with no bus arrays, and with
        // a negative sample count. All three must return kResultOk.
        EXPECT_EQ(fx.processor->process(data), kResultOk);
        data.inputs = data.outputs = nullptr;
        EXPECT_EQ(fx.processor->process(data), kResultOk);
        data.numSamples = -5;
        EXPECT_EQ(fx.processor->process(data), kResultOk);
    }
    // The buffer shared by input and output must hold only finite values after every case.
    for (float v : buffer) ASSERT_TRUE(std::isfinite(v));
}

TEST_P(Hostile, NanAndInfinityPassAndTheNextBlockIsFinite) {
    Instance fx(build());
    fx.controller->setParamNormalized(static_cast<ParamID>(build().params - 8), 1.0);
    Audio bad = Noise(build().channels, 512);
    // Samples 10, 20 and 30 of each channel become NaN, +infinity and −infinity.
    for (auto& ch : bad) ch[10] = NAN, ch[20] = INFINITY, ch[30] = -INFINITY;
    Audio out;
    // The bad block must only be accepted. Finiteness is checked on the block that follows it.
    EXPECT_EQ(fx.process(bad, out), kResultOk);
    fx.process(Noise(build().channels, 512), out);
    EXPECT_TRUE(Finite(out));
}

TEST_P(Hostile, ValuesOutOfRangeAreLimitedAndUnknownIdsIgnored) {
    Instance fx(build());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Changes changes;
    // NaN is limited to 0, 7.0 to 1 and −3.0 to 0.
    changes.add(0, 0, nan);
    changes.add(1, -40, 7.0);
    changes.add(2, 100, -3.0);
    // The later point in the queue wins even though its offset is smaller, so parameter 2 ends at
    // 0.75.
    changes.add(2, 50, 0.75);  // out of order: applied where it is met
    // Id 4711 is unknown. Both this change and the NaN change to ProgramId must be ignored.
    changes.add(4711, 3, 0.5);
    changes.add(ProgramId, 10, nan);
    // Adds 200 queues, for ids 2000 to 2199.
    for (ParamID id = 2000; id < 2200; ++id) changes.add(id, 0, 0.5);  // more queues than any host sends
    changes.add(3, 0, 0.125);  // beyond the queues walked in time order: taken at the start
    Audio out;
    EXPECT_EQ(fx.process(Noise(build().channels, 256), out, &changes), kResultOk);
    EXPECT_TRUE(Finite(out));
    EXPECT_EQ(fx.controller->getParamNormalized(0), 0.0);
    EXPECT_EQ(fx.controller->getParamNormalized(1), 1.0);
    EXPECT_EQ(fx.controller->getParamNormalized(2), 0.75);
    EXPECT_EQ(fx.controller->getParamNormalized(3), 0.125);
    // The controller rejects the unknown id 4711 with kInvalidArgument.
    EXPECT_EQ(fx.controller->setParamNormalized(4711, 0.5), kInvalidArgument);
    fx.controller->setParamNormalized(4, std::numeric_limits<double>::infinity());
    // Infinity is limited to 1.
    EXPECT_EQ(fx.controller->getParamNormalized(4), 1.0);
    String128 text = {};
    EXPECT_NE(fx.controller->getParamStringByValue(4711, 0.5, text), kResultOk);
    // A NaN value is shown as the text of 0.
    EXPECT_EQ(fx.text(0, nan), fx.text(0, 0.0));
}

// Runs every Hostile test once for each build.
VST3_FOR_EACH_BUILD(Hostile);

}  // namespace
}  // namespace vst3test
