// run() never allocates, frees or blocks: thousands of runs of random lengths
// with control ports changing between them, counted by the interposed calls of
// CallCounters.c from the very first run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "CallCounters.h"
#include "Lv2Rig.h"

extern "C" void* __libc_malloc(std::size_t size);
extern "C" void __libc_free(void* p);

// operator new and delete of the whole process, counted like malloc and free.
void* operator new(std::size_t size) {
    RobustCountAllocation();
    if (void* p = __libc_malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    RobustCountAllocation();
    return __libc_malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept {
    if (p != nullptr) RobustCountFree();
    __libc_free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }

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
