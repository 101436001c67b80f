/*
 * Runs the info command. It loads one plug-in, selects a program if one is asked for, reads
 * everything it will show into Facts once, and prints that as aligned text or as JSON. Reading
 * comes first and is complete, so both printers share one snapshot and only take fields such as
 * the flags and counts straight from the record. Reading changes plug-in state along the way: it
 * probes parameter values and can switch programs for their names. Each probed parameter is then
 * given back the value read before probing.
 */
#include "host/InfoCommand.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "host/Json.h"
#include "host/PluginInstance.h"
#include "host/Settings.h"
#include "host/ValueSearch.h"

namespace vst2host {
namespace {

std::string FourChars(int32_t id) {
    std::string s;
    // Most significant byte first; a byte outside printable ASCII 32..126 shows as '?'.
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = static_cast<char>((static_cast<uint32_t>(id) >> shift) & 0xFF);
        s += (c >= 32 && c < 127) ? c : '?';
    }
    return s;
}

std::vector<std::string> FlagNames(int32_t flags) {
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
    std::vector<std::string> out;
    // Only the flags listed above get a name; other set bits appear only in the hexadecimal value
    // that PrintText prints.
    for (const auto& n : names)
        if ((flags & n.flag) != 0) out.emplace_back(n.name);
    return out;
}

// Parameters whose steps info lists, at most.
constexpr int32_t kMostProbed = 1000;

// "0 Type1, 1 Type2, ..."
std::string Steps(const std::vector<std::string>& steps) {
    std::string out;
    for (size_t i = 0; i < steps.size(); ++i)
        out += (i == 0 ? "" : ", ") + std::to_string(i) + " " + steps[i];
    return out;
}

// Everything info shows, read once.
struct Facts {
    std::string effect, vendor, product;
    int32_t program = 0;
    std::string programName;
    int32_t latency = 0;
    struct Parameter {
        std::string name, display, label;
        float value;
        std::vector<std::string> steps;  // a stepped parameter's texts, by index
    };
    std::vector<Parameter> parameters;
    std::vector<std::string> programs;
};

Facts Read(PluginInstance& plugin) {
    Facts f;
    f.effect = plugin.text(vst2::effGetEffectName);
    f.vendor = plugin.text(vst2::effGetVendorString);
    f.product = plugin.text(vst2::effGetProductString);
    f.latency = plugin.latency();
    // Values are read with get before any probing, so each is the value the plug-in held as
    // loaded, or after the chosen program.
    for (int32_t i = 0; i < plugin.parameters(); ++i)
        f.parameters.push_back({plugin.parameterName(i),
                                plugin.text(vst2::effGetParamDisplay, i),
                                plugin.text(vst2::effGetParamLabel, i),
                                plugin.get(i),
                                {}});
    // The steps of stepped parameters, as --set takes them by index; read by
    // trying values, so only where that stays quick.
    if (plugin.parameters() <= kMostProbed) {
        for (int32_t i = 0; i < plugin.parameters(); ++i) {
            // Each call of this probe sets the parameter to r and reads back the shown text, which
            // StepTexts collects.
            f.parameters[static_cast<size_t>(i)].steps = StepTexts([&](float r) {
                plugin.set(i, r);
                return plugin.shownValue(i);
            });
            // Puts back the value read before probing, because probing moved the parameter.
            plugin.set(i, f.parameters[static_cast<size_t>(i)].value);
        }
    }
    // programName may switch programs to read a name when indexed names are missing, so the
    // current program and its name are read only afterwards.
    for (int32_t i = 0; i < plugin.programs(); ++i) f.programs.push_back(plugin.programName(i));
    f.program = plugin.currentProgram();
    f.programName = plugin.text(vst2::effGetProgramName);
    return f;
}

void PrintText(const std::string& path, vst2::AEffect* e, const Facts& f) {
    std::string flags;
    for (const std::string& n : FlagNames(e->flags)) flags += (flags.empty() ? "" : ", ") + n;
    std::printf("plug-in:    %s\n", path.c_str());
    std::printf("effect:     %s\n", f.effect.c_str());
    std::printf("vendor:     %s\n", f.vendor.c_str());
    std::printf("product:    %s\n", f.product.c_str());
    // The id is shown both as four characters and as a signed decimal.
    std::printf("unique id:  '%s' (%d)\n", FourChars(e->uniqueID).c_str(), e->uniqueID);
    std::printf("version:    %d\n", e->version);
    std::printf("flags:      0x%X (%s)\n", static_cast<unsigned>(e->flags), flags.c_str());
    std::printf("in / out:   %d / %d\n", e->numInputs, e->numOutputs);
    std::printf("latency:    %d frames\n", f.latency);
    if (e->numPrograms > 0) std::printf("program:    %d  %s\n", f.program, f.programName.c_str());
    std::printf("parameters: %d  (index, name, normalised value 0..1, display)\n", e->numParams);
    size_t width = 4;
    // The name column is as wide as the longest name, and at least 4.
    for (const auto& p : f.parameters) width = std::max(width, p.name.size());
    for (size_t i = 0; i < f.parameters.size(); ++i) {
        const auto& p = f.parameters[i];
        std::printf("  %3zu  %-*s  %.4f  %s %s\n", i, static_cast<int>(width), p.name.c_str(),
                    static_cast<double>(p.value), p.display.c_str(), p.label.c_str());
        // Steps are listed only when there is more than one text.
        if (p.steps.size() > 1)
            std::printf("       %-*s  steps: %s\n", static_cast<int>(width), "", Steps(p.steps).c_str());
    }
    std::printf("programs:   %d\n", e->numPrograms);
    for (size_t i = 0; i < f.programs.size(); ++i) std::printf("  %3zu  %s\n", i, f.programs[i].c_str());
}

void PrintJson(const std::string& path, vst2::AEffect* e, const Facts& f) {
    std::string flags;
    for (const std::string& n : FlagNames(e->flags)) flags += (flags.empty() ? "" : ", ") + JsonString(n);
    std::printf("{\n  \"plugin\": %s,\n  \"effect\": %s,\n  \"vendor\": %s,\n  \"product\": %s,\n",
                JsonString(path).c_str(), JsonString(f.effect).c_str(), JsonString(f.vendor).c_str(),
                JsonString(f.product).c_str());
    std::printf("  \"uniqueId\": %d,\n  \"uniqueIdText\": %s,\n  \"version\": %d,\n  \"flags\": [%s],\n",
                e->uniqueID, JsonString(FourChars(e->uniqueID)).c_str(), e->version, flags.c_str());
    std::printf("  \"inputs\": %d,\n  \"outputs\": %d,\n  \"latency\": %d,\n", e->numInputs, e->numOutputs,
                f.latency);
    if (e->numPrograms > 0)
        std::printf("  \"program\": {\"index\": %d, \"name\": %s},\n", f.program,
                    JsonString(f.programName).c_str());
    std::printf("  \"parameters\": [");
    for (size_t i = 0; i < f.parameters.size(); ++i) {
        const auto& p = f.parameters[i];
        std::string steps;
        for (const std::string& t : p.steps) steps += (steps.empty() ? "" : ", ") + JsonString(t);
        // A comma goes before every element except the first; %.9g gives enough significant digits
        // to restore the float exactly.
        std::printf(
            "%s\n    {\"index\": %zu, \"name\": %s, \"value\": %.9g, \"display\": %s, \"label\": %s%s%s%s}",
            i == 0 ? "" : ",", i, JsonString(p.name).c_str(), static_cast<double>(p.value),
            JsonString(p.display).c_str(), JsonString(p.label).c_str(),
            p.steps.size() > 1 ? ", \"steps\": [" : "", p.steps.size() > 1 ? steps.c_str() : "",
            p.steps.size() > 1 ? "]" : "");
    }
    // The closing bracket gets its own line only after elements, so an empty list prints as [].
    std::printf("%s],\n  \"programs\": [", f.parameters.empty() ? "" : "\n  ");
    for (size_t i = 0; i < f.programs.size(); ++i)
        std::printf("%s\n    {\"index\": %zu, \"name\": %s}", i == 0 ? "" : ",", i,
                    JsonString(f.programs[i]).c_str());
    std::printf("%s]\n}\n", f.programs.empty() ? "" : "\n  ");
}

}  // namespace

int RunInfo(const InfoOptions& o) {
    PluginInstance plugin(o.plugin);
    // The program is selected before reading, so every fact reflects it; FindProgram throws when
    // the program is not found.
    if (!o.program.empty()) plugin.selectProgram(FindProgram(plugin, o.program));
    const Facts f = Read(plugin);
    if (o.json) {
        PrintJson(o.plugin, plugin.effect(), f);
    } else {
        PrintText(o.plugin, plugin.effect(), f);
    }
    // 0 is ExitOk; failures leave by throwing Failure.
    return 0;
}

}  // namespace vst2host
