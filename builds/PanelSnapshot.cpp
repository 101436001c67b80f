// Writes a PNG of the editor panel as a host shows it, with a program loaded:
//   orvel-snapshot-<build> OUT.png [PROGRAM]
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "HeadlessWindow.h"
#include "Png.h"
#include "uEditor.h"
#include "uPlugin.h"
#include "uPluginEditor.h"

namespace {

intptr_t VST_CALL Host(vst2::AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == vst2::audioMasterVersion ? 2400 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s OUT.png [PROGRAM]\n", argv[0]);
        return 2;
    }
    const int program = argc == 3 ? std::atoi(argv[2]) : 0;
    auto plugin = std::make_unique<orvel::APlugin>(Host);
    if (program < 0 || program >= plugin->numPrograms()) {
        std::fprintf(stderr, "%s: no program %s (0..%d)\n", argv[0], argv[2], plugin->numPrograms() - 1);
        return 2;
    }
    plugin->setProgram(program);
    auto* editor = static_cast<orvel::APluginEditor*>(plugin->getEditor());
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
    if (!editor->open(reinterpret_cast<void*>(1))) {
        std::fprintf(stderr, "%s: the editor could not be opened\n", argv[0]);
        return 1;
    }
    editor->idle();
    editor->idle();
    auto* window = static_cast<orvel::TPluginEditorWindow*>(editor->view());
    const gui::Bitmap& panel = window->PluginEditorWindow().Canvas();
    if (!gui::WritePng(panel, argv[1])) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    editor->close();
    return 0;
}
