// The controller as the editor view reaches it (EffectLink): a knob's change is
// set and sent to the host as one begin, perform and end edit.
#include <gtest/gtest.h>

#include "formats/vst3/Component.h"
#include "tests/vst3/Vst3Rig.h"

namespace vst3test {
namespace {

TEST(ControllerLink, AutomateSendsOneEditToTheHost) {
    auto* fx = new orvel::vst3::Component<orvel::StereoBuild>();
    orvel::EffectLink& link = *fx;
    Handler handler;
    fx->setComponentHandler(&handler);
    link.automate(3, 0.25f);
    EXPECT_EQ(link.parameter(3), 0.25f);
    EXPECT_EQ(fx->getParamNormalized(3), 0.25);
    const std::vector<std::string> want = {"begin 3", "perform 3 0.250000", "end 3"};
    EXPECT_EQ(handler.calls, want);
    link.automate(99, 0.5f);  // no such parameter: nothing sent
    EXPECT_EQ(handler.calls, want);
    EXPECT_EQ(link.currentProgram(), 0);
    EXPECT_EQ(fx->createView("editor"), nullptr);
    fx->terminate();
    EXPECT_EQ(handler.refs, 1u);
    fx->release();
}

}  // namespace
}  // namespace vst3test
