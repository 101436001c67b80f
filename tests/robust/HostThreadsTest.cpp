// The host's user-interface thread works on an instance while its audio thread
// processes: parameters, programs, program names, display texts, and, where an
// X display exists, the editor opened, idled and closed. A bounded run; the
// ThreadSanitizer build runs it too (the suite's name holds "Threads").
#include <atomic>
#include <thread>

#include "tests/robust/Rig.h"
#include "tests/robust/XParent.h"

using namespace robust;

namespace {

class RobustThreads : public orveltest::PerBuild {
protected:
    // Runs `ui` on this thread while another thread processes audio; answers
    // whether every output block was finite.
    template <class Ui>
    bool WhileProcessing(Instance& fx, Ui ui) {
        std::atomic<bool> stop{false};
        std::atomic<bool> finite{true};
        std::thread audio([&] {
            Buffers buf(128);
            Noise noise;
            while (!stop.load()) {
                noise.fill(buf, 0.5f, 128);
                fx.effect->processReplacing(fx.effect, buf.ins, buf.outs, 128);
                if (!std::isfinite(PeakOrInf(buf, build().channels, 128))) finite = false;
            }
        });
        ui();
        stop = true;
        audio.join();
        return finite.load();
    }
};

TEST_P(RobustThreads, UiThreadWorksWhileAudioPlays) {
    Instance fx(build());
    Start(fx, 48000.0f, 128);
    const bool finite = WhileProcessing(fx, [&] {
        char text[64];
        for (int round = 0; round < 3000; ++round) {
            const int32_t i = round % build().params;
            fx.set(i, float(round % 101) / 100.0f);
            fx.dispatch(vst2::effGetParamDisplay, i, 0, text);
            if (round % 50 == 0) fx.dispatch(vst2::effSetProgram, 0, round % build().programs);
            if (round % 70 == 0) fx.dispatch(vst2::effSetProgramName, 0, 0, const_cast<char*>("Automated"));
            if (round % 70 == 35) fx.dispatch(vst2::effGetProgramName, 0, 0, text);
        }
    });
    EXPECT_TRUE(finite);
    fx.set(3, 0.25f);
    EXPECT_EQ(fx.get(3), 0.25f);
}

TEST_P(RobustThreads, EditorOpensAndClosesWhileAudioPlays) {
    XParent parent;
    if (!XParent::named()) GTEST_SKIP() << "no X display";
    ASSERT_TRUE(parent.available()) << "cannot reach the X display";
    Instance fx(build());
    Start(fx, 48000.0f, 128);
    bool opened = true;
    const bool finite = WhileProcessing(fx, [&] {
        for (int round = 0; round < 20; ++round) {
            opened = opened && fx.dispatch(vst2::effEditOpen, 0, 0, parent.handle()) != 0;
            for (int i = 0; i < 5; ++i) {
                fx.set((round + i) % build().params, float(i) / 4.0f);
                fx.dispatch(vst2::effEditIdle);
            }
            fx.dispatch(vst2::effEditClose);
        }
    });
    parent.sync();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(finite);
    EXPECT_EQ(XParent::errors(), 0);
}

ORVEL_FOR_EACH_BUILD(RobustThreads);

}  // namespace
