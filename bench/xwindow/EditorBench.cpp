// The dual build's editor opened through its adaptor: a full panel paint, one
// knob repaint and an idle with nothing changed, each shown in the window.
//   xvfb-run -a build/release/bench/xwindow/xwindow_bench
// Without a display the editor runs in a headless window (the label says which).
#include <benchmark/benchmark.h>

#include <memory>

#include "editor/uEditor.h"
#include "formats/vst2/uPlugin.h"
#include "formats/vst2/uPluginEditor.h"
#include "platform/os/HeadlessWindow.h"

// After the editor's headers: Xlib's macros (None, Cursor ...) would clash with them.
#include <X11/Xlib.h>

namespace {

intptr_t VST_CALL Host(vst2::AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == vst2::audioMasterVersion ? 2400 : 0;
}

// A host's parent window on its own connection, and the effect with its editor open in it.
struct OpenEditor {
    OpenEditor() {
        display = XOpenDisplay(nullptr);
        void* parentHandle = reinterpret_cast<void*>(1);
        if (display) {
            parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 700, 500, 0, 0, 0);
            XMapWindow(display, parent);
            XSync(display, False);
            parentHandle = reinterpret_cast<void*>(parent);
        } else {
            editor().setWindowFactory([](const os::WindowOptions& o) {
                return std::make_unique<os::HeadlessWindow>(o.width, o.height, o.listener);
            });
        }
        opened = editor().open(parentHandle);
        for (int i = 0; i < 3; ++i) editor().idle();
    }
    ~OpenEditor() {
        editor().close();
        plugin.reset();
        if (display) XCloseDisplay(display);
    }
    orvel::APluginEditor& editor() { return *static_cast<orvel::APluginEditor*>(plugin->getEditor()); }
    orvel::TPluginEditorWindow& window() {
        return static_cast<orvel::TPluginEditorWindow&>(*editor().view());
    }
    bool ready(benchmark::State& state) {
        state.SetLabel(display ? "X11 window" : "headless window");
        if (!opened) state.SkipWithError("the editor could not be opened");
        return opened;
    }

    std::unique_ptr<orvel::APlugin> plugin = std::make_unique<orvel::APlugin>(Host);
    Display* display = nullptr;
    Window parent = 0;
    bool opened = false;
};

// The whole panel painted and shown, as after an expose of the whole window.
void FullPanelPaint(benchmark::State& state) {
    OpenEditor e;
    if (!e.ready(state)) return;
    for (auto _ : state) {
        e.window().FormPaint();
        e.editor().idle();
    }
}
BENCHMARK(FullPanelPaint)->Unit(benchmark::kMicrosecond);

// One knob moved by the editor (no value sent), then the idle that shows it.
void OneKnobRepaint(benchmark::State& state) {
    OpenEditor e;
    if (!e.ready(state)) return;
    float value = 0.0f;
    for (auto _ : state) {
        value = value > 0.6f ? 0.1f : value + 0.3f;
        e.window().ControlPart().UpdateKnob(7, value);
        e.editor().idle();
    }
}
BENCHMARK(OneKnobRepaint)->Unit(benchmark::kMicrosecond);

// The host's idle when no parameter, level or input has changed.
void IdleNothingChanged(benchmark::State& state) {
    OpenEditor e;
    if (!e.ready(state)) return;
    for (auto _ : state) e.editor().idle();
}
BENCHMARK(IdleNothingChanged)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
