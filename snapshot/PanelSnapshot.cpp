// Writes a PNG of the editor panel as a host shows it, with a program loaded and
// parameters set: orvel-snapshot-<build> --help tells how.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "editor/uEditor.h"
#include "formats/vst2/uPlugin.h"
#include "formats/vst2/uPluginEditor.h"
#include "host/Failure.h"
#include "host/Settings.h"
#include "platform/gui/Png.h"
#include "platform/os/HeadlessWindow.h"
#include "snapshot/SnapshotOptions.h"

namespace {

intptr_t VST_CALL Host(vst2::AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == vst2::audioMasterVersion ? 2400 : 0;
}

// Zooms the response chart to low..high Hz over (nearly) its whole level range, as
// a drag from the top left to the bottom right of that rectangle does.
void Zoom(orvel::TPluginEditorWindow& window, double low, double high) {
    for (const auto& control : window.PluginEditorWindow().Controls()) {
        auto* chart = dynamic_cast<gui::Chart*>(control.get());
        if (chart == nullptr || chart->Name != "Chart1") continue;
        const gui::AxisScale x = chart->BottomScale(), y = chart->LeftScale();
        const gui::Rect area{int(std::lround(x.ToPixel(low))), int(std::lround(y.ToPixel(20.0))),
                             int(std::lround(x.ToPixel(high))), int(std::lround(y.ToPixel(-20.0)))};
        if (area.Width() <= chart->ZoomMinimumPixels)
            throw vst2host::Failure(vst2host::ExitUsage, "--zoom: the range is narrower than a zoom can be");
        chart->ZoomRect(area);
        return;
    }
    throw vst2host::Failure(1, "the panel has no response chart");
}

int Snapshot(const snapshot::Options& options) {
    auto plugin = std::make_unique<orvel::APlugin>(Host);
    vst2host::EffectRecord record(plugin->getAeffect());
    vst2host::ApplySettings(record, options.program.empty() ? "0" : options.program, options.sets);
    auto* editor = static_cast<orvel::APluginEditor*>(plugin->getEditor());
    editor->setScale(options.scale);
    editor->setWindowFactory([](const os::WindowOptions& o) {
        return std::make_unique<os::HeadlessWindow>(o.width, o.height, o.listener);
    });
    // Some audio, so that the meters show a level.
    plugin->setSampleRate(48000.0f);
    plugin->resume();
    std::vector<float> in(4800), left(4800), right(4800);
    for (size_t i = 0; i < in.size(); ++i) in[i] = 0.25f * ((i / 40) % 2 ? 1.0f : -1.0f);
    float* ins[2] = {in.data(), in.data()};
    float* outs[2] = {left.data(), right.data()};
    for (int block = 0; block < 10; ++block) plugin->processReplacing(ins, outs, 4800);
    if (!editor->open(reinterpret_cast<void*>(1)))
        throw vst2host::Failure(1, "the editor could not be opened");
    editor->idle();
    editor->idle();
    auto* window = static_cast<orvel::TPluginEditorWindow*>(editor->view());
    if (options.zoomHigh > 0) {
        Zoom(*window, options.zoomLow, options.zoomHigh);
        editor->idle();
    }
    const gui::Bitmap& panel = window->PluginEditorWindow().Canvas();
    if (!gui::WritePng(panel, options.out)) throw vst2host::Failure(1, "cannot write " + options.out);
    editor->close();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string tool = argc > 0 ? argv[0] : "orvel-snapshot";
    tool.erase(0, tool.find_last_of("/\\") + 1);  // the name alone, as the user types it
    try {
        const snapshot::Options options =
            snapshot::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
        if (options.help) {
            std::fputs(snapshot::Usage(tool).c_str(), stdout);
            return 0;
        }
        return Snapshot(options);
    } catch (const vst2host::Failure& f) {
        std::fprintf(stderr, "%s: %s\n", tool.c_str(), f.what());
        if (f.code == vst2host::ExitUsage) std::fputs(snapshot::Usage(tool).c_str(), stderr);
        return f.code;
    }
}
