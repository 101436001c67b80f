// A host's automation thread changes parameters and programs while its audio
// thread processes and reads parameters. Run under ThreadSanitizer too.
#include <atomic>
#include <thread>
#include <vector>

#include "PluginFixture.h"

using namespace orveltest;

namespace {

class Threads : public PerBuild {};

TEST_P(Threads, AutomationWhileProcessing) {
    Instance fx(build());
    fx.dispatch(vst2::effSetSampleRate, 0, 0, nullptr, 48000.0f);
    fx.dispatch(vst2::effMainsChanged, 0, 1);
    std::atomic<bool> stop{false};
    std::thread audio([&] {
        std::vector<float> in(2 * 256, 0.1f), out(2 * 256);
        float* ins[2] = {in.data(), in.data() + 256};
        float* outs[2] = {out.data(), out.data() + 256};
        float sink = 0;
        while (!stop.load()) {
            fx.effect->processReplacing(fx.effect, ins, outs, 256);
            sink += fx.get(3);
        }
        EXPECT_GE(sink, 0.0f);
    });
    for (int round = 0; round < 2000; ++round) {
        fx.set(round % build().params, static_cast<float>(round % 100) / 100.0f);
        if (round % 97 == 0) fx.dispatch(vst2::effSetProgram, 0, round % build().programs);
    }
    fx.set(0, 0.25f);
    stop = true;
    audio.join();
    EXPECT_EQ(fx.get(0), 0.25f);
}

ORVEL_FOR_EACH_BUILD(Threads);

}  // namespace
