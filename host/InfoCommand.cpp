#include "InfoCommand.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "PluginInstance.h"

namespace vst2host {
namespace {

std::string FourChars(int32_t id) {
    std::string s;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = static_cast<char>((static_cast<uint32_t>(id) >> shift) & 0xFF);
        s += (c >= 32 && c < 127) ? c : '?';
    }
    return s;
}

std::string FlagNames(int32_t flags) {
    static const struct {
        int32_t flag;
        const char* name;
    } names[] = {{vst2::effFlagsHasEditor, "editor"},
                 {vst2::effFlagsHasClip, "clip"},
                 {vst2::effFlagsHasVu, "vu"},
                 {vst2::effFlagsCanMono, "mono"},
                 {vst2::effFlagsCanReplacing, "replacing"},
                 {vst2::effFlagsProgramChunks, "chunks"},
                 {vst2::effFlagsIsSynth, "synth"},
                 {vst2::effFlagsNoSoundInStop, "no-sound-in-stop"}};
    std::string out;
    for (const auto& n : names)
        if ((flags & n.flag) != 0) out += (out.empty() ? "" : ", ") + std::string(n.name);
    return out;
}

}  // namespace

int RunInfo(const std::string& path) {
    PluginInstance plugin(path);
    vst2::AEffect* e = plugin.effect();
    std::printf("plug-in:    %s\n", path.c_str());
    std::printf("effect:     %s\n", plugin.text(vst2::effGetEffectName).c_str());
    std::printf("vendor:     %s\n", plugin.text(vst2::effGetVendorString).c_str());
    std::printf("product:    %s\n", plugin.text(vst2::effGetProductString).c_str());
    std::printf("unique id:  '%s' (%d)\n", FourChars(e->uniqueID).c_str(), e->uniqueID);
    std::printf("version:    %d\n", e->version);
    std::printf("flags:      0x%X (%s)\n", static_cast<unsigned>(e->flags), FlagNames(e->flags).c_str());
    std::printf("in / out:   %d / %d\n", e->numInputs, e->numOutputs);
    std::printf("parameters: %d\n", e->numParams);
    std::vector<std::string> names;
    size_t width = 4;
    for (int32_t i = 0; i < e->numParams; ++i) {
        names.push_back(plugin.parameterName(i));
        width = std::max(width, names.back().size());
    }
    for (int32_t i = 0; i < e->numParams; ++i) {
        const std::string display = plugin.text(vst2::effGetParamDisplay, i);
        const std::string label = plugin.text(vst2::effGetParamLabel, i);
        std::printf("  %3d  %-*s  %-10s %s\n", i, static_cast<int>(width),
                    names[static_cast<size_t>(i)].c_str(), display.c_str(), label.c_str());
    }
    std::printf("programs:   %d\n", e->numPrograms);
    for (int32_t i = 0; i < e->numPrograms; ++i) std::printf("  %3d  %s\n", i, plugin.programName(i).c_str());
    return 0;
}

}  // namespace vst2host
