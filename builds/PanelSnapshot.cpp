// Writes a PNG of the editor panel as a host shows it, with a program loaded and
// parameters set: orvel-snapshot-<build> --help tells how.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Failure.h"
#include "HeadlessWindow.h"
#include "Png.h"
#include "Settings.h"
#include "SnapshotOptions.h"
#include "uEditor.h"
#include "uPlugin.h"
#include "uPluginEditor.h"

namespace {

// Answers the version query with 2400 and every other opcode with 0.
intptr_t VST_CALL Host(vst2::AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == vst2::audioMasterVersion ? 2400 : 0;
}

int Snapshot(const snapshot::Options& options) {
    auto plugin = std::make_unique<orvel::APlugin>(Host);
    vst2host::EffectRecord record(plugin->getAeffect());
    // An empty program option falls back to "0".
    vst2host::ApplySettings(record, options.program.empty() ? "0" : options.program, options.sets);
    auto* editor = static_cast<orvel::APluginEditor*>(plugin->getEditor());
    // Installed before open, so the editor draws into a headless window and no display is needed.
    editor->setWindowFactory([](const os::WindowOptions& o) {
        return std::make_unique<os::HeadlessWindow>(o.width, o.height, o.listener);
    });
    // Some audio, so that the meters show a level.
    plugin->setSampleRate(48000.0f);
    plugin->resume();
    std::vector<float> in(4800), left(4800), right(4800);
    // A ±0.25 square wave that flips every 40 samples: an 80-sample period, which is 600 Hz at 48
    // kHz.
    for (size_t i = 0; i < in.size(); ++i) in[i] = 0.25f * ((i / 40) % 2 ? 1.0f : -1.0f);
    // The same input feeds both channels.
    float* ins[2] = {in.data(), in.data()};
    float* outs[2] = {left.data(), right.data()};
    // Ten blocks of 4800 frames each, one second at 48 kHz.
    for (int block = 0; block < 10; ++block) plugin->processReplacing(ins, outs, 4800);
    if (!editor->open(reinterpret_cast<void*>(1)))
        throw vst2host::Failure(1, "the editor could not be opened");
    editor->idle();
    editor->idle();
    auto* window = static_cast<orvel::TPluginEditorWindow*>(editor->view());
    const gui::Bitmap& panel = window->PluginEditorWindow().Canvas();
    if (!gui::WritePng(panel, options.out)) throw vst2host::Failure(1, "cannot write " + options.out);
    editor->close();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string tool = argc > 0 ? argv[0] : "orvel-snapshot";
    // With no separator, find_last_of returns npos and npos + 1 wraps to 0, so nothing is erased;
    // "/opt/bin/tool" becomes "tool".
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
        // Only usage failures print the usage again, to stderr; the exit status is the failure's
        // own code.
        if (f.code == vst2host::ExitUsage) std::fputs(snapshot::Usage(tool).c_str(), stderr);
        return f.code;
    }
}
