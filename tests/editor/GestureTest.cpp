// The mouse wheel on knobs and value boxes, and the gestures the host hears:
// each drag, wheel burst and click bracketed by begin and end edit.
#include <string>
#include <thread>
#include <vector>

#include "model/FactoryPrograms.h"
#include "tests/editor/EditorFixture.h"

namespace edtest {
namespace {

using Calls = std::vector<std::string>;
constexpr unsigned Shift = os::ModShift, Ctrl = os::ModCtrl;

float At(int position, int max = 100) { return static_cast<float>(static_cast<long double>(position) / max); }

// Knob 0's parameters: Gain1 and, in the dual build, its right twin (both move when linked).
std::vector<int> Knob0() { return Dual ? std::vector<int>{0, 20} : std::vector<int>{0}; }

// A knob gesture on knob 0: the begins with the first value, the later values, then the ends.
Calls KnobGesture(const std::vector<float>& values, bool ended = true) {
    Calls calls;
    for (size_t v = 0; v < values.size(); ++v)
        for (int i : Knob0()) {
            if (v == 0) calls.push_back(Begin(i));
            calls.push_back(Set(i, values[v]));
        }
    if (ended)
        for (int i : Knob0()) calls.push_back(End(i));
    return calls;
}

// Every change alone in its gesture: begin, the value, end.
bool EachAlone(const Calls& calls) {
    if (calls.size() % 3 != 0) return false;
    for (size_t k = 0; k < calls.size(); k += 3) {
        const std::string index = calls[k + 2].substr(4);
        if (calls[k] != "begin " + index || calls[k + 1].rfind(index + "=", 0) != 0) return false;
    }
    return true;
}

TEST_F(EditorTest, WheelNotchesMoveAKnobAHundredthOrWithShiftAThousandth) {
    open();
    hostKnob(0, 0.5f);
    idle();
    struct Step {
        const char* over;
        int notches;
        unsigned mods;
        float want;
    };
    const Step steps[] = {
        {"DIBDial0", 1, 0, At(51)},
        {"DIBDial0", -3, 0, At(48)},
        {"Label0", 2, 0, At(50)},
        {"DIBDial0", 1, Shift, At(501, 1000)},
        {"Label0", -2, Shift, At(499, 1000)},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.over) + " " + std::to_string(s.notches));
        wheel(*find(s.over), s.notches, s.mods);
        EXPECT_EQ(effect(0), s.want);
        if (Dual) {
            EXPECT_EQ(effect(20), s.want);
        }
    }
    // At the end of the travel a notch sends nothing; switches, lamps and the chart ignore the wheel.
    hostKnob(0, 1.0f);
    idle();
    AutomationLog.clear();
    wheel(dial(0), 1);
    for (const char* name : {"Switch2", "LowSlope1", "EQType0", "Reset", "ABcompare", "Chart1"})
        wheel(*find(name), 1);
    EXPECT_TRUE(AutomationLog.empty());
    EXPECT_EQ(opacity("Switch2"), 0);
}

TEST_F(EditorTest, EachDragWheelBurstAndClickIsOneGestureForTheHost) {
    open();
    hostKnob(0, 0.5f);
    host(Shared(2), 0.0f);
    idle();
    HostCalls.clear();

    drag(0, 10);
    EXPECT_EQ(HostCalls, KnobGesture({At(60)})) << "a drag";

    HostCalls.clear();
    wheel(dial(0), 1);
    wheel(*find("Label0"), 1);
    EXPECT_EQ(HostCalls, KnobGesture({At(61), At(62)}, false)) << "a burst stays open between notches";
    std::this_thread::sleep_for(ControlSurface::WheelPause + std::chrono::milliseconds(50));
    pump();
    EXPECT_EQ(HostCalls, KnobGesture({At(61), At(62)})) << "and ends after its pause";

    HostCalls.clear();
    wheel(dial(0), -1);
    click("Switch2");
    Calls want = KnobGesture({At(61)});
    for (const std::string& c : {Begin(Shared(2)), Set(Shared(2), 1.0f), End(Shared(2))}) want.push_back(c);
    EXPECT_EQ(HostCalls, want) << "a click ends the burst and is a gesture of its own";

    HostCalls.clear();
    press(0, Ctrl);
    EXPECT_EQ(HostCalls, KnobGesture({0.5f})) << "Ctrl-press";

    HostCalls.clear();
    click("ABcompare");
    Calls ab;
    for (int i = 0; i < N; ++i) {
        const float v = config::FactoryValue<Build>(0, i);
        for (const std::string& c : {Begin(i), Set(i, v), End(i)}) ab.push_back(c);
    }
    EXPECT_EQ(HostCalls, ab) << "A|B: one gesture for each parameter";

    for (const char* name : {"RecallSwitch", "Reset"}) {
        HostCalls.clear();
        click(name);
        EXPECT_FALSE(HostCalls.empty());
        EXPECT_TRUE(EachAlone(HostCalls)) << name;
    }
}

}  // namespace
}  // namespace edtest
