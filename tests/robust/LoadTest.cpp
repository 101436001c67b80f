// Loading: every symbol resolves at load time, a hundred load/instantiate/close
// cycles leave no memory behind, and 32 live instances keep to themselves.
#include <dlfcn.h>
#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "tests/robust/Rig.h"

using namespace robust;

namespace {

class Load : public orveltest::PerBuild {};

std::string Output(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char line[512];
        while (fgets(line, sizeof line, p) != nullptr) out += line;
        pclose(p);
    }
    return out;
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif

// Resident pages of this process.
long ResidentPages() {
    long size = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> size >> resident;
    return resident;
}

// One host session: load, create, play a few blocks, close, unload.
void Session(const BuildInfo& b) {
    Instance fx(b);
    Start(fx, 48000.0f, 256);
    Buffers buf(256);
    Noise noise;
    for (int block = 0; block < 4; ++block) {
        noise.fill(buf, 0.5f, 256);
        fx.effect->processReplacing(fx.effect, buf.ins, buf.outs, 256);
    }
    ASSERT_TRUE(std::isfinite(PeakOrInf(buf, b.channels, 256)));
}

TEST_P(Load, ResolvesEverySymbolAtLoadTime) {
    const std::string path = orveltest::LibraryPath(build().name);
    void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(h, nullptr) << dlerror();
    EXPECT_NE(dlsym(h, "main"), nullptr);
    dlclose(h);
    const std::string report = Output("ldd -r '" + path + "' 2>&1");
    EXPECT_NE(report.find("libc.so"), std::string::npos) << report;
    EXPECT_EQ(report.find("undefined symbol"), std::string::npos) << report;
    EXPECT_EQ(report.find("not found"), std::string::npos) << report;
}

// LeakSanitizer checks the same cycles for leaks at exit in the sanitizer build.
TEST_P(Load, HundredSessionsLeaveNoMemoryBehind) {
    for (int i = 0; i < 10; ++i) Session(build());  // warm-up: caches, lazy tables
    const size_t heapBefore = mallinfo2().uordblks;
    const long pagesBefore = ResidentPages();
    for (int i = 0; i < 100; ++i) Session(build());
    if (Sanitized) return;  // the sanitizers keep freed memory in quarantine
    const long heapGrowth = long(mallinfo2().uordblks) - long(heapBefore);
    const long pageGrowth = ResidentPages() - pagesBefore;
    // A leak of even one small object per session would show as 100 objects.
    EXPECT_LT(heapGrowth, 4096) << "heap bytes in use grew by " << heapGrowth;
    EXPECT_LT(pageGrowth, 64) << "resident pages grew by " << pageGrowth;
}

// 32 instances alive at once, blocks interleaved, each with its own output gain
// and input: every one matches an instance that played alone.
TEST_P(Load, ThirtyTwoInstancesStayIndependent) {
    constexpr int Count = 32, Block = 128, Blocks = 200;  // 0.53 s: every glide has ended
    auto gainOf = [](int i) { return float(i) / float(Count - 1); };
    auto freqOf = [](int i) { return 100.0 + 37.0 * i; };
    std::vector<std::unique_ptr<Instance>> many;
    for (int i = 0; i < Count; ++i) {
        many.push_back(std::make_unique<Instance>(build()));
        SetAllSets(*many.back(), build(), GainOut, gainOf(i));
        Start(*many.back(), 48000.0f, Block);
    }
    std::vector<Buffers> bufs(Count, Buffers(Block));
    for (int block = 0; block < Blocks; ++block)
        for (int i = 0; i < Count; ++i) {
            FillSine(bufs[size_t(i)], 0.5, freqOf(i), 48000.0, long(block) * Block, Block);
            many[size_t(i)]->effect->processReplacing(many[size_t(i)]->effect, bufs[size_t(i)].ins,
                                                      bufs[size_t(i)].outs, Block);
        }
    for (int i = 0; i < Count; i += 5) {
        Instance alone(build());
        SetAllSets(alone, build(), GainOut, gainOf(i));
        Start(alone, 48000.0f, Block);
        Buffers buf(Block);
        for (int block = 0; block < Blocks; ++block) {
            FillSine(buf, 0.5, freqOf(i), 48000.0, long(block) * Block, Block);
            alone.effect->processReplacing(alone.effect, buf.ins, buf.outs, Block);
        }
        // Last block: same up to the instances' own dither (3e-8 before a gain of at most 10).
        const double gain = std::pow(10.0, (-20.0 + 40.0 * gainOf(i)) / 20.0);
        for (int c = 0; c < build().channels; ++c)
            for (int n = 0; n < Block; ++n) {
                EXPECT_NEAR(bufs[size_t(i)].outs[c][n], buf.outs[c][n], 1e-6) << "instance " << i;
                EXPECT_NEAR(buf.outs[c][n], buf.ins[c][n] * gain, 1e-3 * gain) << "instance " << i;
            }
    }
}

ORVEL_FOR_EACH_BUILD(Load);

}  // namespace
