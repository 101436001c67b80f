// run() never allocates, frees or blocks: thousands of runs of random lengths
// with control ports changing between them, counted by the interposed calls of
// CallCounters.c from the very first run.
#include <gtest/gtest.h>

#include "tests/lv2/Lv2Rig.h"
#include "tests/robust/CallCounters.h"

namespace {

using namespace lv2test;

TEST(Lv2Realtime, RunNeverAllocatesNorBlocks) {
    World world;
    for (const BuildCase& b : Builds) {
        SCOPED_TRACE(b.name);
        // A control measurement: the plug-in's own calls reach the counters.
        RobustWatchBegin();
        Rig rig(world, b, 48000.0, 512);
        ASSERT_GT(RobustWatchEnd().allocations, 0);
        ASSERT_TRUE(rig.ok());
        rig.connectAll();
        rig.activate();
        const char* symbols[] = {"Gain2", "Freq4", "Q5", "QLowCut", "FHighCut"};
        uint32_t pick = 7;
        auto next = [&] { return (pick = pick * 1664525u + 1013904223u) >> 8; };
        RobustCallCounts total{0, 0, 0};
        for (int block = 0; block < 5000; ++block) {
            const uint32_t frames = block % 500 == 0 ? 0 : 1 + next() % 512;
            rig.control(ChannelSymbol(b, symbols[next() % 5])) = float(next() % 1000) + 0.5f;
            rig.control("EQType") = float(next() % 4);
            rig.control("LowSlope") = float(next() % 5);
            rig.control("On" + std::to_string(1 + next() % 5)) = float(next() % 2);
            rig.sine(0.5, 440.0, 48000.0, block * 512L, 512);
            RobustWatchBegin();
            rig.run(frames);
            const RobustCallCounts c = RobustWatchEnd();
            total.allocations += c.allocations;
            total.frees += c.frees;
            total.blocking += c.blocking;
            if (block % 1000 == 999) rig.deactivate(), rig.activate();
        }
        EXPECT_EQ(total.allocations, 0);
        EXPECT_EQ(total.frees, 0);
        EXPECT_EQ(total.blocking, 0);
    }
}

}  // namespace
