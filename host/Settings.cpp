/*
 * Turns the command line's program choice and NAME=VALUE strings into plug-in state. ApplySettings
 * selects the program, OrderSettings looks up and classes each parameter, and ApplyOrdered
 * resolves and sets each value in that order. Every probe sets the parameter and reads its display
 * back, so each step changes the plug-in's live values. OrderSettings restores what it probed,
 * while ResolveValue leaves the parameter at its last probe until ApplyOrdered sets the answer.
 */
#include "host/Settings.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "host/Failure.h"
#include "host/TextMatch.h"
#include "host/ValueSearch.h"

namespace vst2host {

Assignment SplitAssignment(const std::string& text) {
    // Splits at the first '=', so the value may itself contain '=' ("A=b=c" gives A and "b=c"). A
    // leading '=' means an empty name and is refused. Only the name is trimmed; an empty value
    // passes here and FindNormalised refuses it later.
    const size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0)
        throw Failure(ExitUsage, "--set " + text + ": expected NAME=VALUE");
    return {Trimmed(text.substr(0, eq)), text.substr(eq + 1)};
}

std::string UnknownParameter(EffectRecord& plugin, const std::string& name) {
    std::string message = "unknown parameter \"" + name + "\"";
    const std::vector<std::string> like = plugin.namesLike(name);
    if (like.empty()) return message + " (orvel-host info lists the parameters)";
    std::string names;
    for (const std::string& n : like) names += (names.empty() ? "" : ", ") + n;
    return message + " (the plug-in has " + names + ")";
}

int32_t FindProgram(EffectRecord& plugin, const std::string& nameOrIndex) {
    const int32_t count = plugin.programs();
    const std::string given = Trimmed(nameOrIndex);
    if (count == 0) throw Failure(ExitSetting, "program " + given + ": the plug-in has no programs");
    // Only an all-digit text counts as an index, so "-1" or "2a" is looked up as a name, and
    // strtol can then fail only by overflow, which sets errno. With 4 programs, "7" is refused
    // with the range 0..3.
    bool digits = !given.empty();
    for (unsigned char c : given) digits = digits && std::isdigit(c);
    if (digits) {
        errno = 0;
        const long index = std::strtol(given.c_str(), nullptr, 10);
        if (errno != 0 || index >= count)
            throw Failure(ExitSetting, "program " + given + " does not exist (the plug-in has programs 0.." +
                                           std::to_string(count - 1) + ")");
        return static_cast<int32_t>(index);
    }
    // Exact names first, then names equal but for case, spaces and the kind of apostrophe.
    for (const bool exact : {true, false}) {
        std::vector<int32_t> found;
        for (int32_t i = 0; i < count; ++i) {
            const std::string name = Trimmed(plugin.programName(i));
            if (exact ? name == given : Folded(name) == Folded(given)) found.push_back(i);
        }
        if (found.size() == 1) return found[0];
        if (found.size() > 1) {
            std::string indices;
            for (int32_t i : found) indices += (indices.empty() ? "" : ", ") + std::to_string(i);
            throw Failure(ExitSetting, "program \"" + given + "\" is the name of programs " + indices +
                                           ": give the index");
        }
    }
    throw Failure(ExitSetting, "unknown program \"" + given + "\" (orvel-host info lists the " +
                                   std::to_string(count) + " programs)");
}

float ResolveValue(EffectRecord& plugin, int32_t index, const std::string& name, const std::string& value) {
    // Each probe sets the parameter before reading its display, so after the search the parameter
    // holds the last value probed, which need not be the answer.
    return FindNormalised(name, value, [&](float r) {
        plugin.set(index, r);
        return plugin.shownValue(index);
    });
}

std::vector<Setting> OrderSettings(EffectRecord& plugin, const std::vector<std::string>& sets,
                                   bool required) {
    std::vector<Setting> switches, values;
    for (const std::string& text : sets) {
        Setting s{SplitAssignment(text), -1, false};
        s.index = plugin.findParameter(s.assignment.name);
        if (s.index < 0) {
            if (required) throw Failure(ExitSetting, UnknownParameter(plugin, s.assignment.name));
            continue;
        }
        // Classing needs probes that move the parameter, so its value is saved here and put back
        // afterwards. Each group keeps the order given.
        const float before = plugin.get(s.index);
        s.stepped = IsStepped([&](float r) {
            plugin.set(s.index, r);
            return plugin.shownValue(s.index);
        });
        plugin.set(s.index, before);
        (s.stepped ? switches : values).push_back(s);
    }
    switches.insert(switches.end(), values.begin(), values.end());
    return switches;
}

void ApplyOrdered(EffectRecord& plugin, const std::vector<Setting>& settings) {
    std::string earlier;  // the switches and steps set so far, for messages
    for (const Setting& s : settings) {
        try {
            plugin.set(s.index, ResolveValue(plugin, s.index, s.assignment.name, s.assignment.value));
        } catch (const Failure& f) {
            // Only a non-stepped value refused with ExitSetting after some switch or step was set
            // is rewritten, since its display may depend on them. Any other failure propagates
            // unchanged.
            if (s.stepped || earlier.empty() || f.code != ExitSetting) throw;
            throw Failure(f.code, std::string(f.what()) +
                                      " (read with the switches and steps set first: " + earlier + ")");
        }
        if (s.stepped)
            earlier += (earlier.empty() ? "" : ", ") + s.assignment.name + "=" + TakenValue(plugin, s.index);
    }
}

std::string TakenValue(EffectRecord& plugin, int32_t index) {
    const std::string shown = plugin.shownValue(index);
    if (!shown.empty()) return shown;
    // A parameter with no display text reads as a switch: 0.5 and above is on, below is off.
    return plugin.get(index) >= 0.5f ? "on" : "off";
}

void ApplySettings(EffectRecord& plugin, const std::string& program, const std::vector<std::string>& sets) {
    // The program goes in before ordering, so probing and every search start from that program's
    // values.
    if (!program.empty()) plugin.selectProgram(FindProgram(plugin, program));
    ApplyOrdered(plugin, OrderSettings(plugin, sets, true));
}

}  // namespace vst2host
