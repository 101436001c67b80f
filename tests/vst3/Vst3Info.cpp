// vst3_info MODULE CLASS: what a host sees of one class of a VST 3 module: its
// parameters (ID, title, units, steps, flags, default and its text) and programs.
#include <cstdio>
#include <cstring>

#include "tests/vst3/Vst3Rig.h"

namespace {

using namespace vst3test;

// Keeps only the low byte of each character up to the first zero; the titles and units printed
// here are ASCII.
std::string Narrow(const String128 s) {
    std::string out;
    for (int i = 0; s[i] != 0; ++i) out += static_cast<char>(s[i]);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    // Usage errors and unknown classes both end with exit code 2.
    if (argc != 3) {
        std::fputs("usage: vst3_info MODULE CLASS\n", stderr);
        return 2;
    }
    // Must come before the first Module::get(), which loads the module once, from the path set at
    // that moment.
    Module::use(argv[1]);
    const Build* build = nullptr;
    // The last build whose name matches wins; if none matches, build stays null.
    for (const Build& b : kBuilds)
        if (std::strcmp(b.name, argv[2]) == 0) build = &b;
    if (build == nullptr || Module::get().factory() == nullptr) {
        std::fprintf(stderr, "vst3_info: no class %s in %s %s\n", argv[2], argv[1],
                     Module::get().error().c_str());
        return 2;
    }
    Instance fx(*build);
    std::printf("%s: %d parameters, latency %u, tail %u frames at 48 kHz\n", build->name,
                static_cast<int>(fx.controller->getParameterCount()), fx.processor->getLatencySamples(),
                fx.processor->getTailSamples());
    std::printf("%5s  %-10s %-5s %5s %6s  %s\n", "id", "title", "units", "steps", "flags", "default");
    for (int i = 0; i < fx.controller->getParameterCount(); ++i) {
        ParameterInfo p;
        fx.controller->getParameterInfo(i, p);
        // Flags are printed in hex; the last column is the default's own text, or "<refused>" when
        // the controller gives none.
        std::printf("%5u  %-10s %-5s %5d %6x  %.6f (%s)\n", static_cast<unsigned>(p.id),
                    Narrow(p.title).c_str(), Narrow(p.units).c_str(), static_cast<int>(p.stepCount),
                    static_cast<unsigned>(p.flags), p.defaultNormalizedValue,
                    fx.text(p.id, p.defaultNormalizedValue).c_str());
    }
    return 0;
}
