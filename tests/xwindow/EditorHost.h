// A host's side of the editor in a real X server (run inside Xvfb): the host's
// own Display connection with an error handler that records errors, host-like
// parent windows, the plug-in's editor opened through the library's dispatcher,
// idle calls, input sent through the server with XTest, and screenshots.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/hostlevel/PluginFixture.h"

// After the test framework: Xlib's macros (None, Bool ...) would clash with it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace xwindow {

constexpr int EditorWidth = 645;
constexpr int EditorHeight = 478;

// Pixels as 0xRRGGBB, row by row.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb;
    std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
    bool operator==(const Picture&) const = default;
};

// A rectangle of window pixels: left, top, width, height.
struct Area {
    int x, y, w, h;
    int centreX() const { return x + w / 2; }
    int centreY() const { return y + h / 2; }
};

// The part of a picture inside area, for comparing one control's pixels.
inline std::vector<std::uint32_t> Crop(const Picture& picture, const Area& area) {
    std::vector<std::uint32_t> part;
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x) part.push_back(picture.at(x, y));
    return part;
}

// Retries `check` with a short pause until it holds; the bound only keeps a
// broken build from hanging the suite.
inline bool Eventually(const std::function<bool()>& check, int tries = 1500) {
    for (int i = 0; i < tries; ++i) {
        if (check()) return true;
        usleep(2000);
    }
    return false;
}

// One plug-in instance with its editor, driven as a host drives it.
class Editor {
public:
    explicit Editor(const orveltest::BuildInfo& build) : build(build), fx(build) {}

    bool open(Window parent) {
        return fx.dispatch(vst2::effEditOpen, 0, 0,
                           reinterpret_cast<void*>(static_cast<uintptr_t>(parent))) == 1;
    }
    void close() { fx.dispatch(vst2::effEditClose); }
    void idle() { fx.dispatch(vst2::effEditIdle); }
    void startAudio(float sampleRate = 48000.0f) {
        fx.dispatch(vst2::effSetSampleRate, 0, 0, nullptr, sampleRate);
        fx.dispatch(vst2::effMainsChanged, 0, 1);
    }
    // Processes `frames` frames of the same signal on every input.
    void process(const std::vector<float>& signal) {
        outputs.resize(2 * signal.size());
        float* ins[2] = {const_cast<float*>(signal.data()), const_cast<float*>(signal.data())};
        float* outs[2] = {outputs.data(), outputs.data() + signal.size()};
        fx.effect->processReplacing(fx.effect, ins, outs, static_cast<int32_t>(signal.size()));
    }
    // The index of a parameter of the shared block by its position there.
    int32_t shared(int position) const { return build.sharedBase() + position; }

    const orveltest::BuildInfo build;
    orveltest::Instance fx;

private:
    std::vector<float> outputs;
};

class XHost : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A mapped top-level window as a host's editor frame, larger than the editor at 100 %
    // unless given a size.
    Window makeParent(int x, int y, int width = EditorWidth + 80, int height = EditorHeight + 40);
    // The parent's child windows: the editor's window once it is open.
    std::vector<Window> children(Window parent);
    // The editor's window in parent; 0 when there is not exactly one.
    Window editorIn(Window parent);
    Picture screenshot(Window window, int width = EditorWidth, int height = EditorHeight);
    // Idles the editor until its window shows `expected`; false if it never does.
    bool idleUntilShown(Editor& editor, Window window, const Picture& expected);

    // Opens the editor in a fresh parent at (x, y) and idles until its picture stands still.
    Window openEditor(Editor& editor, int x = 10, int y = 10);
    // Idles until two screenshots in a row agree; answers the last one.
    Picture settle(Editor& editor, Window window);
    // A left click at the middle of area, through the server.
    void click(Window window, const Area& area);

    void movePointer(Window window, int x, int y);
    void button(unsigned number, bool down);
    void key(unsigned long keysym, bool down);
    void sync() { XSync(display, False); }

    Display* display = nullptr;
};

}  // namespace xwindow
