// audio_render LIBRARY OUTPUT: renders RenderScript.h through a VST 2 plug-in
// library, driven only through main and the effect record as a host does.
// The same source is built for Linux and for Windows.
#include <cstdio>

#include "host/PluginLibrary.h"
#include "tests/wine/RenderScript.h"

namespace {

class PluginTarget {
public:
    explicit PluginTarget(vst2::AEffect* e) : e(e) { vst2host::Dispatch(e, vst2::effOpen); }
    ~PluginTarget() { vst2host::Dispatch(e, vst2::effClose); }

    int32_t inputs() const { return e->numInputs; }
    int32_t outputs() const { return e->numOutputs; }
    int32_t params() const { return e->numParams; }
    int32_t programs() const { return e->numPrograms; }
    void set(int32_t i, float v) { e->setParameter(e, i, v); }
    void program(int32_t p) { vst2host::Dispatch(e, vst2::effSetProgram, 0, p); }
    void sampleRate(float r) { vst2host::Dispatch(e, vst2::effSetSampleRate, 0, 0, nullptr, r); }
    void mains(bool on) { vst2host::Dispatch(e, vst2::effMainsChanged, 0, on ? 1 : 0); }
    void process(float** in, float** out, int32_t frames, bool accumulate) {
        (accumulate ? e->process : e->processReplacing)(e, in, out, frames);
    }

private:
    vst2::AEffect* e;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: audio_render LIBRARY OUTPUT\n", stderr);
        return 2;
    }
    vst2host::PluginLibrary lib;
    if (!lib.load(argv[1])) {
        std::fprintf(stderr, "audio_render: %s\n", lib.error().c_str());
        return 2;
    }
    vst2host::HostState host;
    vst2::AEffect* e = vst2host::CreateInstance(lib.entry(), host);
    if (e == nullptr || e->numInputs < 1 || e->numOutputs < 1) {
        std::fprintf(stderr, "audio_render: %s gave no usable instance\n", argv[1]);
        return 2;
    }
    std::FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr) {
        std::fprintf(stderr, "audio_render: cannot write %s\n", argv[2]);
        return 2;
    }
    bool ok;
    {
        PluginTarget target(e);
        ok = orveltest::Render(target, out);
    }
    return std::fclose(out) == 0 && ok ? 0 : 2;
}
