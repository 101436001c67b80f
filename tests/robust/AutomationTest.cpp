// Automation: random parameter changes every 32 frames while audio plays, and
// a jump of the output gain on a sine, which must glide rather than step.
#include <algorithm>

#include "tests/robust/Rig.h"

using namespace robust;

namespace {

class Automation : public orveltest::PerBuild {};

// Ten seconds (ORVEL_LONG_TESTS: ten minutes) at 48 kHz, one random parameter
// set to a random value every 32 frames: the output stays finite and bounded.
TEST_P(Automation, RandomChangesEvery32Frames) {
    const long seconds = LongRun() ? 600 : 10;
    Instance fx(build());
    Start(fx, 48000.0f, 32);
    Buffers buf(32);
    Noise noise, pick;
    pick.x = 777;
    double peak = 0.0;
    for (long played = 0; played < seconds * 48000; played += 32) {
        const int32_t index = int32_t(pick.next(0.5f) * float(build().params) + float(build().params) / 2);
        fx.set(std::clamp(index, 0, build().params - 1), pick.next(0.5f) + 0.5f);
        noise.fill(buf, 0.5f, 32);
        fx.effect->processReplacing(fx.effect, buf.ins, buf.outs, 32);
        peak = std::max(peak, PeakOrInf(buf, build().channels, 32));
        ASSERT_TRUE(std::isfinite(peak)) << "at frame " << played;
    }
    // Five bands at +20 dB and the output at +20 dB: at most 10^6 for an input of 0.5,
    // and far less in practice; an unstable section would leave this range.
    EXPECT_LT(peak, 0.5e6);
    RecordProperty("frames", std::to_string(seconds * 48000));
}

// The output gain jumps from -20 dB to +20 dB under a sine. The gain must move
// as a one-pole glide with a 1/63 s time constant: the largest step between
// two output samples is then that of the glided reference computed here, far
// below the jump of an unglided change.
TEST_P(Automation, GainJumpGlidesInsteadOfStepping) {
    // A quarter cycle more than 1 kHz in a second: the jump comes at a crest.
    constexpr double Rate = 48000.0, Freq = 1000.25, Amp = 0.5;
    Instance fx(build());
    SetAllSets(fx, build(), GainOut, 0.0f);
    Start(fx, float(Rate), 64);
    Buffers buf(64);
    long played = 0;
    auto play = [&] {
        FillSine(buf, Amp, Freq, Rate, played, 64);
        fx.effect->processReplacing(fx.effect, buf.ins, buf.outs, 64);
        played += 64;
    };
    while (played < long(Rate)) play();  // the start-up glide ends after fs / 6.3 frames
    SetAllSets(fx, build(), GainOut, 1.0f);
    const long jumpAt = played;
    double largest = 0.0, reference = 0.0;
    float last[2] = {buf.outs[0][63], buf.outs[1][63]};
    double lastRef = Amp * 0.1 * std::sin(2.0 * std::numbers::pi * Freq * double(jumpAt - 1) / Rate);
    while (played < jumpAt + long(Rate / 2)) {
        play();
        for (int n = 0; n < 64; ++n) {
            const long t = played - 64 + n;
            const double g = 10.0 + (0.1 - 10.0) * std::exp(-63.0 * double(t - jumpAt + 1) / Rate);
            const double ref = Amp * g * std::sin(2.0 * std::numbers::pi * Freq * double(t) / Rate);
            reference = std::max(reference, std::fabs(ref - lastRef));
            lastRef = ref;
            for (int c = 0; c < build().channels; ++c) {
                largest = std::max(largest, double(std::fabs(buf.outs[c][n] - last[c])));
                last[c] = buf.outs[c][n];
            }
        }
    }
    const double unglided = Amp * (10.0 - 0.1);  // the step of an instant change at the crest
    EXPECT_LT(reference, 0.2 * unglided);
    EXPECT_LE(largest, reference * 1.01);
    EXPECT_GE(largest, reference * 0.95);  // the gain did reach +20 dB
}

ORVEL_FOR_EACH_BUILD(Automation);

}  // namespace
