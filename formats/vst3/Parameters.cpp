/*
 * Converts between the effect's parameters and what a VST 3 host asks of them: parameter info,
 * display text for a value, and the value a typed text stands for. Each index is first decoded by
 * DecodeIndex into a channel slot or a shared slot. Channel parameters use their unit and the
 * physical mapping from model/. Shared parameters use their steps, or "on" and "off" for a switch.
 * Both text directions read the live effect through ShelfShown, so a band's quality is shown and
 * parsed on the shelf-slope scale while the matching shelf switch is on.
 */
#include "formats/vst3/Parameters.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

#include "formats/vst3/Text.h"
#include "model/FactoryPrograms.h"
#include "model/ParamDisplay.h"
#include "model/ParamInfo.h"
#include "model/TypedValue.h"
#include "platform/vst2/AEffect.h"
#include "pluginterfaces/vst/ivstunits.h"

namespace orvel::vst3 {
namespace {

using Steinberg::Vst::ParameterInfo;

// The unit of channel parameter k without its leading blank ("dB", "Hz" or "").
std::string_view UnitOf(int k) {
    std::string_view u = ChannelParams[k].unit;
    while (!u.empty() && u.front() == ' ') u.remove_prefix(1);
    return u;
}

// Reads the effect's current low and high shelf switches, not the value being shown. The text for
// channel parameter k therefore follows the effect's live state.
template <class B>
bool ShelfShown(const Effect<B>& effect, int k) {
    return ShowsShelfSlope(k, effect.parameter(SharedIndex<B>(LowShelv)),
                           effect.parameter(SharedIndex<B>(HighShelv)));
}

// Steps of a shared parameter over 0..1: step i (by index) is at i / (steps - 1).
double StepPosition(int i, int steps) { return static_cast<double>(i) / (steps - 1); }

// A step's name or its index, as orvel-host lists them; an index that another
// step's name ends in is ambiguous and refused.
bool StepFromText(SharedKind kind, std::string_view text, double& v) {
    const int steps = StepCount(kind);
    for (int i = 0; i < steps; ++i) {
        // Names are tried before indices, so a text that is both a name and a number resolves to
        // the named step. With 4 steps, step 2 sits at 2 / 3.
        if (SameText(text, StepName(kind, static_cast<float>(StepPosition(i, steps))))) {
            v = StepPosition(i, steps);
            return true;
        }
    }
    // Only one to three plain digits pass. Signs, decimals and inner blanks are refused; outer
    // blanks were trimmed by the caller. At most 999, so stoi cannot overflow.
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    const int index = std::stoi(std::string(text));
    if (index >= steps) return false;
    // An index is ambiguous if another step's name ends in the same digits. For example, "12" is
    // refused when any other step's name ends in "12", because the user may have meant that name.
    for (int i = 0; i < steps; ++i) {
        const std::string_view name = StepName(kind, static_cast<float>(StepPosition(i, steps)));
        if (i != index && name.size() >= text.size() && name.substr(name.size() - text.size()) == text)
            return false;
    }
    v = StepPosition(index, steps);
    return true;
}

// A typed number in channel parameter k's unit, then the normalised value that
// shows it: the physical mapping is increasing, so bisection inverts it.
template <class B>
bool ChannelFromText(const Effect<B>& effect, int k, std::string_view text, double& v) {
    TypedValue typed;
    if (ReadTypedValue(text, typed) != TypedValueRead::Ok) return false;
    const std::string_view unit = UnitOf(k);
    // A bare number is accepted only for a unitless parameter. Where the unit is "dB" or "Hz", the
    // user must type one.
    if (typed.unit.empty() && !unit.empty()) return false;
    // A factor of 0 means the typed unit cannot be converted to the parameter's. If UnitFactor
    // gives 1000 for kHz against Hz, "2 kHz" yields x = 2000.
    const double factor = typed.unit.empty() ? 1.0 : UnitFactor(typed.unit, unit);
    if (factor == 0.0) return false;
    const double x = typed.number * factor;
    const bool shelf = ShelfShown(effect, k);
    const double lo = PhysicalValue(k, 0.0f, shelf), hi = PhysicalValue(k, 1.0f, shelf);
    // The ends as displayed may be rounded in their last digit.
    const double slack = 1e-4 * std::fmax(std::fabs(lo), std::fabs(hi));
    // Written as a negated test, so that a NaN x is refused too. With ends 20 and 20000 the slack
    // is 2, so 20001 still passes.
    if (!(x >= lo - slack && x <= hi + slack)) return false;
    double a = 0.0, b = 1.0;
    // The loop keeps PhysicalValue(a) < x <= PhysicalValue(b). Forty halvings shrink the interval
    // to about 9e-13, finer than the float passed to PhysicalValue can resolve.
    for (int i = 0; i < 40; ++i) {
        const double m = 0.5 * (a + b);
        (PhysicalValue(k, static_cast<float>(m), shelf) < x ? a : b) = m;
    }
    v = 0.5 * (a + b);
    return true;
}

}  // namespace

// Blanks and tabs are skipped anywhere in either text, not just at the ends. So "Low Cut" equals
// "lowcut". Reaching the end yields '\0', and two texts match only when both end together.
bool SameText(std::string_view a, std::string_view b) {
    auto next = [](std::string_view s, size_t& i) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        return i < s.size() ? static_cast<char>(std::tolower(static_cast<unsigned char>(s[i]))) : '\0';
    };
    size_t i = 0, j = 0;
    for (;; ++i, ++j) {
        const char x = next(a, i), y = next(b, j);
        if (x != y) return false;
        if (x == '\0') return true;
    }
}

// The parameter ID is its index. The default is factory program 0's value, and the title and short
// title share the same name.
template <class B>
void EffectParamInfo(int index, ParameterInfo& info) {
    const ParamSlot slot = DecodeIndex<B>(index);
    info = {};
    info.id = static_cast<Steinberg::Vst::ParamID>(index);
    char name[16];
    ParameterName<B>(index, name);
    ToString128(name, info.title);
    ToString128(name, info.shortTitle);
    info.unitId = Steinberg::Vst::kRootUnitId;
    info.defaultNormalizedValue = config::FactoryValue<B>(0, index);
    info.flags = ParameterInfo::kCanAutomate;
    if (slot.kind == ParamSlot::Channel) {
        ToString128(std::string(UnitOf(slot.param)).c_str(), info.units);
        return;
    }
    const SharedKind kind = SharedParams[slot.param].kind;
    const int steps = StepCount(kind);
    // VST 3 counts step intervals, not steps, so 3 steps become a stepCount of 2. A kind with no
    // steps gets 0, which a host treats as continuous.
    info.stepCount = steps > 0 ? steps - 1 : 0;
    if (kind == SharedKind::Slope || kind == SharedKind::Type) info.flags |= ParameterInfo::kIsList;
    // This assignment replaces the flags, so a reserved parameter also loses kCanAutomate and any
    // kIsList.
    if (kind == SharedKind::Reserved) info.flags = ParameterInfo::kIsReadOnly | ParameterInfo::kIsHidden;
}

template <class B>
void EffectParamText(const Effect<B>& effect, int index, double v, char* text, int size) {
    if (size <= 0) return;
    text[0] = 0;
    const ParamSlot slot = DecodeIndex<B>(index);
    // Clamps to 0..1. Because the test is negated, NaN maps to 0.
    const float r = !(v >= 0.0) ? 0.0f : v > 1.0 ? 1.0f : static_cast<float>(v);
    if (slot.kind == ParamSlot::Channel) {
        // As wide as a VST 2 host's display text, so that both show the same.
        const int width = size < vst2::kVstMaxParamStrLen + 1 ? size : vst2::kVstMaxParamStrLen + 1;
        ChannelText(slot.param, r, ShelfShown(effect, slot.param), text, width);
    } else if (slot.kind == ParamSlot::Shared) {
        const SharedKind kind = SharedParams[slot.param].kind;
        const char* name = kind == SharedKind::Switch ? (SwitchOn(r) ? "on" : "off") : StepName(kind, r);
        // A null step name leaves the text empty, as it also stays for reserved parameters.
        if (name != nullptr) std::snprintf(text, static_cast<size_t>(size), "%s", name);
    }
}

template <class B>
bool EffectParamValue(const Effect<B>& effect, int index, std::string_view text, double& v) {
    const ParamSlot slot = DecodeIndex<B>(index);
    if (slot.kind == ParamSlot::Channel) return ChannelFromText(effect, slot.param, text, v);
    if (slot.kind != ParamSlot::Shared) return false;
    const SharedKind kind = SharedParams[slot.param].kind;
    if (kind == SharedKind::Switch) {
        if (!SameText(text, "on") && !SameText(text, "off")) return false;
        v = SameText(text, "on") ? 1.0 : 0.0;
        return true;
    }
    if (kind == SharedKind::Reserved) return false;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return StepFromText(kind, text, v);
}

// The template definitions live in this file, so each build's versions are instantiated explicitly
// here for the other files to link against.
#define ORVEL_VST3_PARAMETERS(B)                                                 \
    template void EffectParamInfo<B>(int, ParameterInfo&);                       \
    template void EffectParamText<B>(const Effect<B>&, int, double, char*, int); \
    template bool EffectParamValue<B>(const Effect<B>&, int, std::string_view, double&);
ORVEL_VST3_PARAMETERS(DualBuild)
ORVEL_VST3_PARAMETERS(StereoBuild)
ORVEL_VST3_PARAMETERS(MonoBuild)

}  // namespace orvel::vst3
