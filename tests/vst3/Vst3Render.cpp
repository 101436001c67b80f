// vst3_render MODULE CLASS OUTPUT: renders tests/wine/RenderScript.h through
// the class named CLASS (Orvel, OrvelS, OrvelM) of a VST 3 module, driven as a
// host drives it. The same source is built for Linux and for Windows, so that
// scripts/windows-test.sh compares the Windows module's audio with Linux's.
#include <cstdio>
#include <cstring>

#include "tests/vst3/Vst3Rig.h"
#include "tests/wine/RenderScript.h"

namespace {

using namespace vst3test;

class Vst3Target {
public:
    explicit Vst3Target(Instance& fx) : fx(fx) { fx.component->setActive(false); }

    int32_t inputs() const { return fx.build.channels; }
    int32_t outputs() const { return fx.build.channels; }
    int32_t params() const { return fx.build.params; }
    int32_t programs() const { return fx.build.programs; }
    void set(int32_t i, float v) { fx.controller->setParamNormalized(static_cast<ParamID>(i), v); }
    void program(int32_t p) {
        fx.controller->setParamNormalized(ProgramId, static_cast<double>(p) / (programs() - 1));
    }
    void sampleRate(float r) {
        ProcessSetup setup{kRealtime, kSample32, 1024, r};
        fx.processor->setupProcessing(setup);
    }
    void mains(bool on) { fx.component->setActive(on); }
    // A VST 3 host has no accumulating call: it adds the output itself.
    void process(float** in, float** out, int32_t frames, bool accumulate) {
        std::vector<std::vector<float>> input, output;
        for (int32_t c = 0; c < inputs(); ++c) input.emplace_back(in[c], in[c] + frames);
        fx.process(input, output);
        for (int32_t c = 0; c < outputs(); ++c)
            for (int32_t f = 0; f < frames; ++f)
                out[c][f] = accumulate ? out[c][f] + output[static_cast<size_t>(c)][static_cast<size_t>(f)]
                                       : output[static_cast<size_t>(c)][static_cast<size_t>(f)];
    }

private:
    Instance& fx;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: vst3_render MODULE CLASS OUTPUT\n", stderr);
        return 2;
    }
    Module::use(argv[1]);
    const Build* build = nullptr;
    for (const Build& b : kBuilds)
        if (std::strcmp(b.name, argv[2]) == 0) build = &b;
    if (build == nullptr || Module::get().factory() == nullptr) {
        std::fprintf(stderr, "vst3_render: no class %s in %s %s\n", argv[2], argv[1],
                     Module::get().error().c_str());
        return 2;
    }
    std::FILE* out = std::fopen(argv[3], "wb");
    if (out == nullptr) {
        std::fprintf(stderr, "vst3_render: cannot write %s\n", argv[3]);
        return 2;
    }
    bool ok;
    {
        Instance fx(*build, 44100, 1024);
        Vst3Target target(fx);
        ok = orveltest::Render(target, out);
    }
    return std::fclose(out) == 0 && ok ? 0 : 2;
}
