// The editor window at work, headless, in one build: one knob-drag step (value
// box, the curves of the knob's parameters, chart refill, repaint and blit) and
// a program change by the host shown at the next idle (every control and curve).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "editor/uEditor.h"
#include "formats/vst2/uPlugin.h"
#include "formats/vst2/uPluginEditor.h"
#include "platform/os/HeadlessWindow.h"

namespace {

using namespace orvel;

intptr_t VST_CALL Host(vst2::AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == vst2::audioMasterVersion ? 2400 : 0;
}

// An instance with its editor open in a headless window, after the first idle.
struct OpenEditor {
    OpenEditor() : plugin(std::make_unique<APlugin>(Host)) {
        adaptor().setWindowFactory([this](const os::WindowOptions& o) {
            auto w = std::make_unique<os::HeadlessWindow>(o.width, o.height, o.listener);
            screen = w.get();
            return w;
        });
        adaptor().open(reinterpret_cast<void*>(1));
        adaptor().idle();
    }
    APluginEditor& adaptor() { return *static_cast<APluginEditor*>(plugin->getEditor()); }
    TPluginEditorWindow& window() { return static_cast<TPluginEditorWindow&>(*adaptor().view()); }
    // Every band on as a peak, both cuts at 48 dB/oct: the most work per curve.
    void busy() {
        for (int i = 0; i < Build::SharedBase; ++i) plugin->setParameter(i, 0.4f);
        for (int s = On1; s <= On5; ++s) plugin->setParameter(SharedIndex<Build>(s), 1.0f);
        plugin->setParameter(SharedIndex<Build>(LowSlope), 1.0f);
        plugin->setParameter(SharedIndex<Build>(HighSlope), 1.0f);
        adaptor().idle();
    }

    std::unique_ptr<APlugin> plugin;
    os::HeadlessWindow* screen = nullptr;
};

// One pixel of a drag on the Freq3 knob, alternately up and down.
void KnobDragStep(benchmark::State& state) {
    OpenEditor editor;
    editor.busy();
    const gui::Control* knob = nullptr;
    for (const auto& c : editor.window().PluginEditorWindow().Controls())
        if (c->Name == "DIBDial" + std::to_string(Freq3)) knob = c.get();
    const int x = knob->Left() + 24, y = knob->Top() + 24;
    editor.screen->injectMouse({os::MouseAction::Down, os::MouseButton::Left, x, y, 0});
    editor.window().Idle();
    int step = 0;
    for (auto _ : state) {
        editor.screen->injectMouse(
            {os::MouseAction::Move, os::MouseButton::NoButton, x, y - 1 - (step++ & 1), 0});
        editor.window().Idle();
    }
    benchmark::DoNotOptimize(editor.screen->screen().data());
}
BENCHMARK(KnobDragStep)->Unit(benchmark::kMicrosecond);

// The host switches between two factory programs; the next idle brings every
// knob, box, lamp, switch and curve in line and shows them.
void ProgramChangeAtIdle(benchmark::State& state) {
    OpenEditor editor;
    int program = 0;
    for (auto _ : state) {
        program = program == 1 ? 2 : 1;
        editor.plugin->setProgram(program);
        editor.adaptor().idle();
    }
    benchmark::DoNotOptimize(editor.screen->screen().data());
}
BENCHMARK(ProgramChangeAtIdle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
