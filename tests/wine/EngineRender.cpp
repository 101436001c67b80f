// engine_render BUILD OUTPUT: renders RenderScript.h through the equaliser
// engine of one build (Orvel, OrvelS or OrvelM) with a fixed noise seed, so
// that renders on different platforms must agree to the bit.
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/Engine.h"
#include "model/BuildSettings.h"
#include "tests/wine/RenderScript.h"

namespace {

constexpr uint64_t kSeed = 0x0123456789ABCDEFull;

template <class B>
class EngineTarget {
public:
    int32_t inputs() const { return B::NumChannels; }
    int32_t outputs() const { return B::NumChannels; }
    int32_t params() const { return B::NumParams; }
    int32_t programs() const { return 0; }
    void set(int32_t i, float v) { store.store(i, v); }
    void program(int32_t) {}
    void sampleRate(float r) { engine.setSampleRate(r); }
    void mains(bool on) { on ? engine.resume() : engine.suspend(); }
    void process(float** in, float** out, int32_t frames, bool accumulate) {
        engine.process(in, out, frames, accumulate);
    }

private:
    typename orvel::Engine<B>::Params store;
    orvel::Engine<B> engine{store, kSeed};
};

template <class B>
bool RenderBuild(std::FILE* out) {
    auto target = std::make_unique<EngineTarget<B>>();
    return orveltest::Render(*target, out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: engine_render Orvel|OrvelS|OrvelM OUTPUT\n", stderr);
        return 2;
    }
    bool (*render)(std::FILE*) = nullptr;
    if (std::strcmp(argv[1], orvel::DualBuild::LibraryName) == 0) render = RenderBuild<orvel::DualBuild>;
    if (std::strcmp(argv[1], orvel::StereoBuild::LibraryName) == 0) render = RenderBuild<orvel::StereoBuild>;
    if (std::strcmp(argv[1], orvel::MonoBuild::LibraryName) == 0) render = RenderBuild<orvel::MonoBuild>;
    if (render == nullptr) {
        std::fprintf(stderr, "engine_render: no build called %s\n", argv[1]);
        return 2;
    }
    std::FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr) {
        std::fprintf(stderr, "engine_render: cannot write %s\n", argv[2]);
        return 2;
    }
    const bool ok = render(out);
    return std::fclose(out) == 0 && ok ? 0 : 2;
}
