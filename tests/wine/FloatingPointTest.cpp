// The floating-point environment a host sees around the plug-in: loading the
// library and creating an instance mask every exception and select
// round-to-nearest on the calling thread (on 32-bit x86 the x87 control word
// becomes 0x133F); processing leaves the audio thread's environment alone.
#include <xmmintrin.h>

#include "tests/hostlevel/PluginFixture.h"

using namespace orveltest;

namespace {

constexpr unsigned kMxcsrMasks = 0x1F80, kMxcsrRoundDown = 0x2000, kMxcsrFlushToZero = 0x8000;
constexpr unsigned kMxcsrFlags = 0x3F;  // sticky exception flags: not part of the settings

#if defined(__i386__)
// The control word as loaded; bit 6 is reserved and reads as 1 whatever was written.
unsigned short X87() {
    unsigned short cw;
    __asm__ volatile("fnstcw %0" : "=m"(cw));
    return cw & ~0x40;
}
void SetX87(unsigned short cw) { __asm__ volatile("fldcw %0" : : "m"(cw)); }
#endif

// A host's own settings: exceptions masked, but 53-bit x87 precision, SSE rounding
// down and flush-to-zero on. Restores the thread's previous state afterwards.
class HostFloatingPoint {
public:
    HostFloatingPoint() : savedCsr(_mm_getcsr()) {
#if defined(__i386__)
        savedCw = X87();
#endif
        apply();
    }
    ~HostFloatingPoint() {
        _mm_setcsr(savedCsr);
#if defined(__i386__)
        SetX87(savedCw);
#endif
    }
    void apply() {
        _mm_setcsr(kMxcsrMasks | kMxcsrRoundDown | kMxcsrFlushToZero);
#if defined(__i386__)
        SetX87(0x027F);
#endif
    }
    static unsigned Csr() { return _mm_getcsr() & ~kMxcsrFlags; }

private:
    unsigned savedCsr;
#if defined(__i386__)
    unsigned short savedCw = 0;
#endif
};

// What the plug-in leaves: every mask, round-to-nearest, the host's flush-to-zero kept.
void ExpectMasked(const char* when) {
    EXPECT_EQ(HostFloatingPoint::Csr(), kMxcsrMasks | kMxcsrFlushToZero) << when;
#if defined(__i386__)
    EXPECT_EQ(X87(), 0x133F) << when;
#endif
}

class FloatingPoint : public PerBuild {};

TEST_P(FloatingPoint, LoadingAndCreationMaskExceptions) {
    HostFloatingPoint host;
    vst2host::PluginLibrary lib;
    ASSERT_TRUE(lib.load(LibraryPath(build().name))) << lib.error();
    ExpectMasked("after loading");

    host.apply();
    vst2host::HostState state;
    vst2::AEffect* e = vst2host::CreateInstance(lib.entry(), state);
    ASSERT_NE(e, nullptr);
    ExpectMasked("after main");
    vst2host::Dispatch(e, vst2::effClose);
}

TEST_P(FloatingPoint, ProcessingKeepsTheAudioThreadsSettings) {
    Instance fx(build());
    fx.dispatch(vst2::effMainsChanged, 0, 1);
    HostFloatingPoint host;
    const unsigned csr = HostFloatingPoint::Csr();
#if defined(__i386__)
    const unsigned short cw = X87();
#endif
    float left[64] = {0.5f}, right[64] = {-0.5f};
    float* io[2] = {left, right};
    fx.effect->processReplacing(fx.effect, io, io, 64);
    fx.effect->process(fx.effect, io, io, 64);
    EXPECT_EQ(HostFloatingPoint::Csr(), csr);
#if defined(__i386__)
    EXPECT_EQ(X87(), cw);
#endif
}

ORVEL_FOR_EACH_BUILD(FloatingPoint);

}  // namespace
