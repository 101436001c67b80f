// effClose while the editor is open, with audio having played: the instance
// takes its window down with it. Needs an X display (ctest runs it in Xvfb).
#include "tests/robust/Rig.h"
#include "tests/robust/XParent.h"

using namespace robust;

namespace {

class EditorLifecycle : public orveltest::PerBuild {};

TEST_P(EditorLifecycle, CloseWithEditorOpen) {
    XParent parent;
    if (!XParent::named()) GTEST_SKIP() << "no X display";
    ASSERT_TRUE(parent.available()) << "cannot reach the X display";
    for (int round = 0; round < 3; ++round) {
        Instance fx(build());
        Start(fx, 44100.0f, 512);
        Buffers buf(512);
        ASSERT_NE(fx.dispatch(vst2::effEditOpen, 0, 0, parent.handle()), 0);
        for (int i = 0; i < 4; ++i) {
            FillSine(buf, 0.5, 440.0, 44100.0, 512L * i, 512);
            fx.effect->processReplacing(fx.effect, buf.ins, buf.outs, 512);
            fx.dispatch(vst2::effEditIdle);
        }
        EXPECT_TRUE(std::isfinite(PeakOrInf(buf, build().channels, 512)));
        EXPECT_EQ(fx.close(), 1);
        parent.sync();
    }
    EXPECT_EQ(XParent::errors(), 0);
}

ORVEL_FOR_EACH_BUILD(EditorLifecycle);

}  // namespace
