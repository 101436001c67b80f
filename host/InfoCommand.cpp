#include "InfoCommand.h"

#include <cstdio>
#include <cstring>

#include "PluginLibrary.h"

namespace vst2host {
namespace {

std::string Text(vst2::AEffect* e, int32_t opcode, int32_t index = 0) {
    char buf[256] = {};
    Dispatch(e, opcode, index, 0, buf);
    buf[sizeof buf - 1] = 0;
    return buf;
}

std::string FourChars(int32_t id) {
    std::string s;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = static_cast<char>((static_cast<uint32_t>(id) >> shift) & 0xFF);
        s += (c >= 32 && c < 127) ? c : '?';
    }
    return s;
}

}  // namespace

int RunInfo(const std::string& path) {
    PluginLibrary lib;
    if (!lib.load(path)) {
        std::fprintf(stderr, "orvel-host: %s\n", lib.error().c_str());
        return 2;
    }
    HostState state;
    vst2::AEffect* e = CreateInstance(lib.entry(), state);
    if (e == nullptr) {
        std::fprintf(stderr, "orvel-host: %s: the plug-in's entry returned no instance\n", path.c_str());
        return 2;
    }
    Dispatch(e, vst2::effOpen);
    std::printf("plug-in:    %s\n", path.c_str());
    std::printf("effect:     %s\n", Text(e, vst2::effGetEffectName).c_str());
    std::printf("vendor:     %s\n", Text(e, vst2::effGetVendorString).c_str());
    std::printf("product:    %s\n", Text(e, vst2::effGetProductString).c_str());
    std::printf("unique id:  '%s' (%d)\n", FourChars(e->uniqueID).c_str(), e->uniqueID);
    std::printf("version:    %d\n", e->version);
    std::printf("flags:      0x%X\n", static_cast<unsigned>(e->flags));
    std::printf("in / out:   %d / %d\n", e->numInputs, e->numOutputs);
    std::printf("parameters: %d\n", e->numParams);
    for (int32_t i = 0; i < e->numParams; ++i) {
        const std::string name = Text(e, vst2::effGetParamName, i);
        const std::string label = Text(e, vst2::effGetParamLabel, i);
        const std::string display = Text(e, vst2::effGetParamDisplay, i);
        std::printf("  %3d  %-10s %-10s %s\n", i, name.c_str(), (display + " " + label).c_str(), "");
    }
    std::printf("programs:   %d\n", e->numPrograms);
    for (int32_t i = 0; i < e->numPrograms; ++i) {
        char buf[256] = {};
        if (Dispatch(e, vst2::effGetProgramNameIndexed, i, 0, buf) == 0) std::strcpy(buf, "?");
        std::printf("  %3d  %s\n", i, buf);
    }
    Dispatch(e, vst2::effClose);
    return 0;
}

}  // namespace vst2host
