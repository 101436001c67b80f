// An effect instance with its editor open in a headless window, driven as a
// user and a host would: mouse input through the window, parameter changes and
// idle calls through the instance. Compiled once per build.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor/AboutPanel.h"
#include "editor/uEditor.h"
#include "formats/vst2/uPlugin.h"
#include "formats/vst2/uPluginEditor.h"
#include "platform/os/HeadlessWindow.h"

namespace edtest {

using namespace orvel;

constexpr bool Dual = Build::Kind == Variant::Dual;
constexpr bool Mono = Build::Kind == Variant::Mono;
constexpr int N = Build::NumParams;
// Index of a shared parameter (LowShelv ... Reserved2) in this build.
constexpr int Shared(int s) { return (Dual ? 40 : 20) + s; }

struct Automation {
    int32_t index;
    float value;
    bool operator==(const Automation&) const = default;
};

// What the host heard through audioMasterAutomate, in order.
inline std::vector<Automation> AutomationLog;
// A host call as the gesture tests compare them: "begin 3", "3=0.51", "end 3".
inline std::string Begin(int index) { return "begin " + std::to_string(index); }
inline std::string End(int index) { return "end " + std::to_string(index); }
inline std::string Set(int index, float value) {
    char text[48];
    std::snprintf(text, sizeof text, "%d=%.9g", index, static_cast<double>(value));
    return text;
}
// Every automate, begin edit and end edit the host heard, in order.
inline std::vector<std::string> HostCalls;
// Whether the host answers canDo "sizeWindow" with yes, and the sizes it was asked for.
inline bool HostSizesWindows = false;
inline std::vector<std::pair<intptr_t, intptr_t>> WindowSizeLog;

inline intptr_t VST_CALL RecordingHost(vst2::AEffect*, int32_t opcode, int32_t index, intptr_t value,
                                       void* ptr, float opt) {
    if (opcode == vst2::audioMasterAutomate) AutomationLog.push_back({index, opt});
    if (opcode == vst2::audioMasterAutomate) HostCalls.push_back(Set(index, opt));
    if (opcode == vst2::audioMasterBeginEdit) HostCalls.push_back(Begin(index));
    if (opcode == vst2::audioMasterEndEdit) HostCalls.push_back(End(index));
    if (opcode == vst2::audioMasterCanDo)
        return HostSizesWindows && ptr != nullptr &&
                       std::string(static_cast<const char*>(ptr)) == "sizeWindow"
                   ? 1
                   : -1;
    if (opcode == vst2::audioMasterSizeWindow) {
        WindowSizeLog.push_back({index, value});
        return HostSizesWindows ? 1 : 0;
    }
    return opcode == vst2::audioMasterVersion ? 2400 : 0;
}

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        AutomationLog.clear();
        HostCalls.clear();
        HostSizesWindows = false;
        WindowSizeLog.clear();
        plugin = std::make_unique<APlugin>(RecordingHost);
        useHeadlessWindows();
    }

    // Windows from now on are headless ones that take the test's input.
    void useHeadlessWindows() {
        adaptor().setWindowFactory([this](const os::WindowOptions& o) {
            auto w = std::make_unique<os::HeadlessWindow>(o.width, o.height, o.listener);
            screen = w.get();
            ++windowsMade;
            return w;
        });
    }

    APluginEditor& adaptor() { return *static_cast<APluginEditor*>(plugin->getEditor()); }
    TPluginEditorWindow& win() { return static_cast<TPluginEditorWindow&>(*adaptor().view()); }

    // Opens the editor and runs the first idle, which shows the effect's values.
    void open() {
        ASSERT_TRUE(adaptor().open(reinterpret_cast<void*>(1)));
        idle();
        AutomationLog.clear();
    }
    void idle() { adaptor().idle(); }
    // Delivers queued input without the adaptor's update.
    void pump() { win().Idle(); }

    // Controls by name, as the form holds them.
    template <class T = gui::Control>
    T* find(const std::string& name) {
        for (const auto& c : win().PluginEditorWindow().Controls())
            if (c->Name == name) return dynamic_cast<T*>(c.get());
        return nullptr;
    }
    gui::LineSeries* series(int i) { return find<gui::Chart>("Chart1")->Series(size_t(i)); }
    gui::Dial& dial(int t) { return *find<gui::Dial>("DIBDial" + std::to_string(t)); }
    std::string box(int t) { return find<gui::Label>("Label" + std::to_string(t))->Caption(); }
    int opacity(const std::string& name) { return find<gui::ImageControl>(name)->Opacity(); }

    void mouse(os::MouseAction action, os::MouseButton button, int x, int y, unsigned mods = 0) {
        screen->injectMouse({action, button, x, y, mods});
    }
    // Wheel notches (positive: up) over a control's centre, delivered at once.
    void wheel(const gui::Control& c, int notches, unsigned mods = 0) {
        screen->injectMouse({os::MouseAction::Wheel, os::MouseButton::NoButton, c.Left() + c.Width() / 2,
                             c.Top() + c.Height() / 2, mods, notches});
        pump();
    }
    // A left click at the centre of a control, delivered at once.
    void click(const gui::Control& c, os::MouseButton button = os::MouseButton::Left) {
        const int x = c.Left() + c.Width() / 2, y = c.Top() + c.Height() / 2;
        mouse(os::MouseAction::Down, button, x, y);
        mouse(os::MouseAction::Up, button, x, y);
        pump();
    }
    void click(const std::string& name) { click(*find(name)); }
    // Presses the left button on a knob's centre (with modifiers), moves `up` pixels
    // upwards (negative: down) and lets go; delivered at once.
    void drag(int t, int up, unsigned mods = 0) {
        const gui::Dial& d = dial(t);
        const int x = d.Left() + 24, y = d.Top() + 24;
        mouse(os::MouseAction::Down, os::MouseButton::Left, x, y, mods);
        mouse(os::MouseAction::Move, os::MouseButton::NoButton, x + 3, y - up, mods);
        mouse(os::MouseAction::Up, os::MouseButton::Left, x + 3, y - up, mods);
        pump();
    }
    // A press on a knob's centre with modifiers and a release, without moving.
    void press(int t, unsigned mods, os::MouseButton button = os::MouseButton::Left) {
        const gui::Dial& d = dial(t);
        mouse(os::MouseAction::Down, button, d.Left() + 24, d.Top() + 24, mods);
        mouse(os::MouseAction::Up, button, d.Left() + 24, d.Top() + 24, mods);
        pump();
    }
    // A drag on the panel from one point to another (window pixels), delivered at once.
    void dragOnPanel(int x0, int y0, int x1, int y1, os::MouseButton button = os::MouseButton::Left) {
        mouse(os::MouseAction::Down, button, x0, y0);
        mouse(os::MouseAction::Move, os::MouseButton::NoButton, (x0 + x1) / 2, (y0 + y1) / 2);
        mouse(os::MouseAction::Move, os::MouseButton::NoButton, x1, y1);
        mouse(os::MouseAction::Up, button, x1, y1);
        pump();
    }

    // The host sets a parameter (automation playback, a generic editor).
    void host(int index, float value) { plugin->setParameter(index, value); }
    // The host sets knob t's parameter; in the dual build both channels' alike.
    void hostKnob(int t, float value) {
        host(t, value);
        if (Dual) host(t + 20, value);
    }
    float effect(int index) { return plugin->getParameter(index); }
    uint64_t calculations() { return win().Responses().CalculateCount(); }
    // What the window shows of a control's area, row by row (0xAARRGGBB, opaque).
    std::vector<uint32_t> shown(const gui::Control& c) {
        std::vector<uint32_t> pixels;
        for (int y = c.Top(); y < c.Top() + c.Height(); ++y)
            for (int x = c.Left(); x < c.Left() + c.Width(); ++x)
                pixels.push_back(screen->screen()[size_t(y) * size_t(screen->width()) + size_t(x)]);
        return pixels;
    }

    std::unique_ptr<APlugin> plugin;
    os::HeadlessWindow* screen = nullptr;
    int windowsMade = 0;
};

}  // namespace edtest
