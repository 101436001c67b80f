// The gestures a VST 2 host hears through real input (XTest): begin edit, the
// automation, end edit, for a knob drag, a wheel burst and a switch click.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/xwindow/EditorHost.h"

using namespace xwindow;

namespace {

class EditorGesture : public XHost, public ::testing::WithParamInterface<orveltest::BuildInfo> {};

using Calls = std::vector<std::string>;

std::string Text(const vst2host::HostState::Call& c) {
    if (c.opcode == vst2::audioMasterBeginEdit) return "begin " + std::to_string(c.index);
    if (c.opcode == vst2::audioMasterEndEdit) return "end " + std::to_string(c.index);
    return std::to_string(c.index) + "=" + std::to_string(c.value);
}

Calls Heard(const Editor& editor) {
    Calls calls;
    for (const auto& c : editor.fx.state.edits) calls.push_back(Text(c));
    return calls;
}

// One gesture on the parameters `indices`: each begun before its first value, ended in the same order.
Calls Gesture(const std::vector<int>& indices, const std::vector<float>& values) {
    Calls calls;
    for (size_t v = 0; v < values.size(); ++v)
        for (int i : indices) {
            if (v == 0) calls.push_back("begin " + std::to_string(i));
            calls.push_back(std::to_string(i) + "=" + std::to_string(values[v]));
        }
    for (int i : indices) calls.push_back("end " + std::to_string(i));
    return calls;
}

TEST_P(EditorGesture, DragWheelBurstAndClickEachOneGesture) {
    Editor editor(GetParam());
    const Window window = openEditor(editor);
    // Gain1's knob at (96, 214), 49 x 49, linked with its right twin in the dual build;
    // Switch2 (band 1 on) at (136, 194), 13 x 13.
    const Area knob{96, 214, 49, 49}, band1{136, 194, 13, 13};
    const std::vector<int> gain1 = GetParam().dual ? std::vector<int>{0, 20} : std::vector<int>{0};
    for (int i : gain1) editor.fx.set(i, 0.5f);
    settle(editor, window);
    const auto idleUntil = [&](float gain) {
        sync();
        return Eventually([&] {
            editor.idle();
            return editor.fx.get(0) == gain;
        });
    };
    const auto idleUntilHeard = [&](const Calls& want) {
        sync();
        return Eventually([&] {
            editor.idle();
            return Heard(editor).size() >= want.size();
        });
    };

    // A drag: 5 pixels up, 5 more, release; one position (a hundredth) per pixel.
    editor.fx.state.edits.clear();
    movePointer(window, knob.centreX(), knob.centreY());
    button(1, true);
    movePointer(window, knob.centreX(), knob.centreY() - 5);
    ASSERT_TRUE(idleUntil(0.55f));
    movePointer(window, knob.centreX(), knob.centreY() - 10);
    ASSERT_TRUE(idleUntil(0.6f));
    button(1, false);
    const Calls drag = Gesture(gain1, {0.55f, 0.6f});
    ASSERT_TRUE(idleUntilHeard(drag));
    EXPECT_EQ(Heard(editor), drag) << "knob drag";

    // A burst of two wheel notches up, then the pause that ends it.
    editor.fx.state.edits.clear();
    for (int notch = 0; notch < 2; ++notch) {
        button(4, true);
        button(4, false);
    }
    ASSERT_TRUE(idleUntil(0.62f));
    const Calls burst = Gesture(gain1, {0.61f, 0.62f});
    ASSERT_TRUE(idleUntilHeard(burst));
    EXPECT_EQ(Heard(editor), burst) << "wheel burst";

    // A click on a switch.
    editor.fx.state.edits.clear();
    const int band1On = static_cast<int>(editor.shared(2));
    click(window, band1);
    const Calls switchClick = Gesture({band1On}, {1.0f});
    ASSERT_TRUE(idleUntilHeard(switchClick));
    EXPECT_EQ(Heard(editor), switchClick) << "switch click";
}

ORVEL_FOR_EACH_BUILD(EditorGesture);

}  // namespace
