// The controller as the editor view reaches it (EffectLink): a knob's change is
// set and sent to the host as one begin, perform and end edit.
#include <gtest/gtest.h>

#include "formats/vst3/Component.h"
#include "pluginterfaces/gui/iplugview.h"
#include "tests/vst3/Vst3Rig.h"

namespace vst3test {
namespace {

TEST(ControllerLink, AGestureReachesTheHostAsBeginPerformEnd) {
    auto* fx = new orvel::vst3::Component<orvel::StereoBuild>();
    orvel::EffectLink& link = *fx;
    Handler handler;
    fx->setComponentHandler(&handler);
    link.beginEdit(3);
    link.automate(3, 0.125f);
    link.automate(3, 0.25f);
    link.endEdit(3);
    EXPECT_EQ(link.parameter(3), 0.25f);
    EXPECT_EQ(fx->getParamNormalized(3), 0.25);
    const std::vector<std::string> want = {"begin 3", "perform 3 0.125000", "perform 3 0.250000", "end 3"};
    EXPECT_EQ(handler.calls, want);
    link.beginEdit(99);  // no such parameter: nothing sent
    link.automate(99, 0.5f);
    link.endEdit(99);
    EXPECT_EQ(handler.calls, want);
    EXPECT_EQ(link.currentProgram(), 0);
    // The editor view, and no other kind of view.
    EXPECT_EQ(fx->createView("other"), nullptr);
    EXPECT_EQ(fx->createView(nullptr), nullptr);
    Steinberg::IPlugView* view = fx->createView("editor");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->release(), 0u);
    fx->terminate();
    EXPECT_EQ(handler.refs, 1u);
    fx->release();
}

}  // namespace
}  // namespace vst3test
