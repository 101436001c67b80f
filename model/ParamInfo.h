// What each parameter is: its name, range, mapping between the normalised
// value v (0..1) and the physical value, unit and, for stepped parameters,
// the steps. The same for every build; ParamLayout.h places the blocks.
#pragma once

#include <array>
#include <string_view>

#include "model/BuildSettings.h"
#include "model/DesignRules.h"
#include "model/ParamLayout.h"
#include "model/ResponseRange.h"

namespace orvel {

// How a channel parameter's physical value follows v.
enum class Scale {
    Linear,       // min + (max - min) v: gains in dB, cut qualities
    Exponential,  // min (max / min)^v: frequencies, band qualities
};

struct ChannelParamInfo {
    const char* name;
    float min, max;  // physical range: dB, Hz or no unit
    Scale scale;
    const char* unit;  // shown after the value: " dB", " Hz" or nothing
};

// The range of every gain, the bands' and the output's, dB; LinearGain follows it.
inline constexpr float GainMinDb = -20.0f, GainMaxDb = 20.0f;
// The range of every band's quality, and of the cuts' qualities.
inline constexpr float BandQMin = 0.5f, BandQMax = 20.0f;
inline constexpr float CutQMin = 0.5f, CutQMax = 2.0f;

// clang-format off
inline constexpr ChannelParamInfo ChannelParams[ChannelBlockSize] = {
    {"Gain1",   GainMinDb, GainMaxDb, Scale::Linear,      " dB"},
    {"Gain2",   GainMinDb, GainMaxDb, Scale::Linear,      " dB"},
    {"Gain3",   GainMinDb, GainMaxDb, Scale::Linear,      " dB"},
    {"Gain4",   GainMinDb, GainMaxDb, Scale::Linear,      " dB"},
    {"Gain5",   GainMinDb, GainMaxDb, Scale::Linear,      " dB"},
    {"GainOut", GainMinDb, GainMaxDb, Scale::Linear,      " dB"},
    {"FLowCut",   20.0f,  1000.0f, Scale::Exponential, " Hz"},
    {"Freq1",     20.0f,   400.0f, Scale::Exponential, " Hz"},
    {"Freq2",     40.0f,   800.0f, Scale::Exponential, " Hz"},
    {"Freq3",    150.0f,  6000.0f, Scale::Exponential, " Hz"},
    {"Freq4",    900.0f, 18000.0f, Scale::Exponential, " Hz"},
    {"Freq5",   2000.0f, 20000.0f, Scale::Exponential, " Hz"},
    {"FHighCut", 1000.0f, 20000.0f, Scale::Exponential, " Hz"},
    {"QLowCut",   CutQMin,   CutQMax,  Scale::Linear,      ""},
    {"Q1",        BandQMin,  BandQMax, Scale::Exponential, ""},
    {"Q2",        BandQMin,  BandQMax, Scale::Exponential, ""},
    {"Q3",        BandQMin,  BandQMax, Scale::Exponential, ""},
    {"Q4",        BandQMin,  BandQMax, Scale::Exponential, ""},
    {"Q5",        BandQMin,  BandQMax, Scale::Exponential, ""},
    {"QHighCut",  CutQMin,   CutQMax,  Scale::Linear,      ""},
};
// clang-format on

// Every frequency parameter's range lies within the response display's.
static_assert([] {
    for (const ChannelParamInfo& p : ChannelParams)
        if (std::string_view(p.unit) == " Hz" && (p.min < FullRangeMinHz || p.max > FullRangeMaxHz))
            return false;
    return true;
}());

// The physical minimum and maximum of each channel-block parameter, in block order.
inline constexpr auto ParamMin = [] {
    std::array<float, ChannelBlockSize> a{};
    for (int k = 0; k < ChannelBlockSize; ++k) a[k] = ChannelParams[k].min;
    return a;
}();
inline constexpr auto ParamMax = [] {
    std::array<float, ChannelBlockSize> a{};
    for (int k = 0; k < ChannelBlockSize; ++k) a[k] = ChannelParams[k].max;
    return a;
}();

// What a shared parameter selects, and how its value is shown.
enum class SharedKind {
    Switch,    // on above one half; no text
    Slope,     // SlopeSteps steps, named
    Type,      // TypeSteps steps, named
    Reserved,  // no effect, no text
};

struct SharedParamInfo {
    const char* name;
    SharedKind kind;
};

inline constexpr SharedParamInfo SharedParams[SharedBlockSize] = {
    {"LowShelv", SharedKind::Switch},    {"HighShelv", SharedKind::Switch},
    {"On1", SharedKind::Switch},         {"On2", SharedKind::Switch},
    {"On3", SharedKind::Switch},         {"On4", SharedKind::Switch},
    {"On5", SharedKind::Switch},         {"LowSlope", SharedKind::Slope},
    {"HighSlope", SharedKind::Slope},    {"EQType", SharedKind::Type},
    {"Reserved1", SharedKind::Reserved}, {"Reserved2", SharedKind::Reserved},
};

// Number of steps of a shared parameter (a switch has two; reserved none).
constexpr int StepCount(SharedKind kind) {
    return kind == SharedKind::Slope    ? SlopeSteps
           : kind == SharedKind::Type   ? TypeSteps
           : kind == SharedKind::Switch ? 2
                                        : 0;
}

// Physical value of channel parameter k at v, in its unit (dB, Hz or none).
double ChannelValue(int k, double v);
// The normalised value of channel parameter k for physical value x (limited to 0..1).
double NormalisedValue(int k, double x);
// The factor of a level change of dB decibels, 10^(dB / 20).
double DecibelGain(double dB);
// Linear gain of a gain parameter at v: the factors of GainMinDb and of the
// range's span, DecibelGain(GainMinDb) x DecibelGain(GainMaxDb - GainMinDb)^v.
double LinearGain(double v);
// A band's quality parameter read as a shelf's slope value S: 0.657 v + 0.05.
double ShelfSlope(double v);

// Name of a step of a slope or type parameter at v; null for other kinds.
const char* StepName(SharedKind kind, float v);

// Writes the name of parameter `index` of build B (at most 9 characters; the
// dual build's channel parameters carry "L" or "R"); an empty name out of range.
template <class B>
void ParameterName(int index, char* text) {
    const ParamSlot slot = DecodeIndex<B>(index);
    const char* base = slot.kind == ParamSlot::Channel  ? ChannelParams[slot.param].name
                       : slot.kind == ParamSlot::Shared ? SharedParams[slot.param].name
                                                        : "";
    const char* suffix =
        slot.kind == ParamSlot::Channel && B::ChannelLetters ? (slot.set == 0 ? "L" : "R") : "";
    int n = 0;
    for (const char* s = base; *s != 0; ++s) text[n++] = *s;
    for (const char* s = suffix; *s != 0; ++s) text[n++] = *s;
    text[n] = 0;
}

}  // namespace orvel
