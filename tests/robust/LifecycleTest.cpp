// Lifecycle calls in the orders real hosts make them, at every sample rate and
// block size: the output stays finite and the instance ends up filtering
// correctly (the factory program passes audio through unchanged).
#include <algorithm>
#include <cstring>
#include <functional>

#include "tests/robust/Rig.h"

using namespace robust;

namespace {

constexpr float kRates[] = {8000, 22050, 44100, 48000, 88200, 96000, 192000, 384000};
constexpr int32_t kBlocks[] = {1, 2, 17, 64, 512, 1024, 4096, 8192};

// The rate after `rate` in the list, wrapping round: covers the largest jumps.
float NextRate(float rate) {
    const float* at = std::find(std::begin(kRates), std::end(kRates), rate);
    return at + 1 == std::end(kRates) ? kRates[0] : at[1];
}

struct Session {
    Instance& fx;
    int channels;
    float rate;
    int32_t block;
    Buffers buf;
    long played = 0;

    // Plays `frames` frames of a sine through processReplacing; answers the output peak.
    double play(int32_t frames) {
        FillSine(buf, 0.5, 997.0 * rate / 48000.0, rate, played, frames);
        fx.effect->processReplacing(fx.effect, buf.ins, buf.outs, frames);
        played += frames;
        return PeakOrInf(buf, channels, frames);
    }
    void resume() { fx.dispatch(vst2::effMainsChanged, 0, 1); }
    void suspend() { fx.dispatch(vst2::effMainsChanged, 0, 0); }
};

struct Order {
    const char* name;
    // Plays the order's steps; answers the rate the instance runs at afterwards.
    std::function<float(Session&)> steps;
};

const Order kOrders[] = {
    {"ProcessBeforeResume",
     [](Session& s) {
         // Nothing has glided in yet: the output is silence, exactly.
         for (int i = 0; i < 3; ++i) EXPECT_EQ(s.play(s.block), 0.0);
         s.resume();
         return s.rate;
     }},
    {"ResumeTwice",
     [](Session& s) {
         s.resume();
         EXPECT_LT(s.play(s.block), 1.0);
         s.resume();
         return s.rate;
     }},
    {"SuspendWithoutResume",
     [](Session& s) {
         s.resume();
         EXPECT_LT(s.play(s.block), 1.0);
         s.suspend();
         EXPECT_LT(s.play(s.block), 1.0);
         s.suspend();
         s.resume();
         return s.rate;
     }},
    {"SampleRateBetweenBlocks",
     [](Session& s) {
         s.resume();
         EXPECT_LT(s.play(s.block), 1.0);
         const float next = NextRate(s.rate);
         s.fx.dispatch(vst2::effSetSampleRate, 0, 0, nullptr, next);
         s.rate = next;
         EXPECT_LT(s.play(s.block), 1.0);
         return next;
     }},
    {"ShortAndEmptyBlocks",
     [](Session& s) {
         s.resume();
         for (int32_t frames : {s.block - 1, s.block / 2, int32_t(1)}) {
             if (frames > 0) {
                 EXPECT_LT(s.play(frames), 1.0);
             }
         }
         // No frames, a negative count or null buffers: no buffer is touched.
         std::fill(s.buf.out.begin(), s.buf.out.end(), 7.0f);
         for (int32_t frames : {0, -1, -s.block})
             s.fx.effect->processReplacing(s.fx.effect, s.buf.ins, s.buf.outs, frames);
         s.fx.effect->process(s.fx.effect, s.buf.ins, s.buf.outs, 0);
         s.fx.effect->processReplacing(s.fx.effect, nullptr, nullptr, 0);
         EXPECT_TRUE(std::all_of(s.buf.out.begin(), s.buf.out.end(), [](float v) { return v == 7.0f; }));
         return s.rate;
     }},
};

struct Case {
    BuildInfo build;
    Order order;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.build.name << " " << c.order.name; }

class Lifecycle : public ::testing::TestWithParam<Case> {};

TEST_P(Lifecycle, EveryRateAndBlockSize) {
    const Case& c = GetParam();
    for (float rate : kRates)
        for (int32_t block : kBlocks) {
            SCOPED_TRACE(::testing::Message() << rate << " Hz, block " << block);
            Instance fx(c.build);
            fx.dispatch(vst2::effSetSampleRate, 0, 0, nullptr, rate);
            fx.dispatch(vst2::effSetBlockSize, 0, block);
            Session s{fx, c.build.channels, rate, block, Buffers(block)};
            const float endRate = c.order.steps(s);
            // Glides last fs / 6.3 samples at the rate of the last resume: play
            // past the longer of the two, then the last block's output is the input.
            const long settle = long(std::max(rate, endRate) / 6.3f) + long(endRate / 20.0f) + block;
            double peak = 0.0;
            for (long left = settle; left > 0; left -= block) peak = std::max(peak, s.play(block));
            ASSERT_LT(peak, 1.0);
            for (int ch = 0; ch < c.build.channels; ++ch)
                for (int32_t n = 0; n < block; ++n)
                    ASSERT_NEAR(s.buf.outs[ch][n], s.buf.ins[ch][n], 1e-4)
                        << "channel " << ch << " frame " << n;
        }
}

std::vector<Case> AllCases() {
    std::vector<Case> all;
    for (const BuildInfo& b : kBuilds)
        for (const Order& o : kOrders) all.push_back({b, o});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Orders, Lifecycle, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.build.name) + "_" + info.param.order.name;
                         });

}  // namespace
