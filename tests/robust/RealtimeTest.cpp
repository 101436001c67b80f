// Nothing on the audio path allocates, frees or blocks: 10,000 blocks of
// processReplacing and process with automation between them, counted from the
// very first block by the interposed calls of CallCounters.c.
#include <cstdlib>

#include "tests/robust/CallCounters.h"
#include "tests/robust/Rig.h"

using namespace robust;

namespace {

class Realtime : public orveltest::PerBuild {};

TEST_P(Realtime, AudioPathNeverAllocatesNorBlocks) {
    // The counters see the calls at all: a control measurement.
    RobustWatchBegin();
    int* volatile object = new int(3);
    delete object;
    void* volatile block = std::malloc(16);
    std::free(block);
    const RobustCallCounts control = RobustWatchEnd();
    ASSERT_GE(control.allocations, 2);
    ASSERT_GE(control.frees, 2);

    // The plug-in's own calls reach the counters: creating an instance allocates.
    RobustWatchBegin();
    Instance fx(build());
    ASSERT_GT(RobustWatchEnd().allocations, 0);
    Start(fx, 48000.0f, 512);
    Buffers buf(512);
    Noise noise, pick;
    pick.x = 99;
    RobustCallCounts total{0, 0, 0};
    for (int block = 0; block < 10000; ++block) {
        const int32_t frames = 1 + int32_t((pick.next(0.5f) + 0.5f) * 511.0f);
        for (int k = 0; k < 3; ++k) {
            const int32_t i = int32_t((pick.next(0.5f) + 0.5f) * float(build().params - 1));
            fx.set(i, pick.next(0.5f) + 0.5f);
        }
        if (block % 1000 == 999) fx.dispatch(vst2::effSetProgram, 0, block / 1000 % build().programs);
        noise.fill(buf, 0.5f, frames);
        RobustWatchBegin();
        if (block % 2 == 0)
            fx.effect->processReplacing(fx.effect, buf.ins, buf.outs, frames);
        else
            fx.effect->process(fx.effect, buf.ins, buf.outs, frames);
        const RobustCallCounts c = RobustWatchEnd();
        total.allocations += c.allocations;
        total.frees += c.frees;
        total.blocking += c.blocking;
        if (block % 2 == 1) std::fill(buf.out.begin(), buf.out.end(), 0.0f);
    }
    EXPECT_EQ(total.allocations, 0);
    EXPECT_EQ(total.frees, 0);
    EXPECT_EQ(total.blocking, 0);
}

ORVEL_FOR_EACH_BUILD(Realtime);

}  // namespace
