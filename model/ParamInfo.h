// What each parameter is: its name, range, mapping between the normalised
// value v (0..1) and the physical value, unit and, for stepped parameters,
// the steps. The same for every build; ParamLayout.h places the blocks.
#pragma once

#include <array>

#include "model/BuildSettings.h"
#include "model/DesignRules.h"
#include "model/ParamLayout.h"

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

// clang-format off
inline constexpr ChannelParamInfo ChannelParams[ChannelBlockSize] = {
    {"Gain1",    -20.0f,    20.0f, Scale::Linear,      " dB"},
    {"Gain2",    -20.0f,    20.0f, Scale::Linear,      " dB"},
    {"Gain3",    -20.0f,    20.0f, Scale::Linear,      " dB"},
    {"Gain4",    -20.0f,    20.0f, Scale::Linear,      " dB"},
    {"Gain5",    -20.0f,    20.0f, Scale::Linear,      " dB"},
    {"GainOut",  -20.0f,    20.0f, Scale::Linear,      " dB"},
    {"FLowCut",   20.0f,  1000.0f, Scale::Exponential, " Hz"},
    {"Freq1",     20.0f,   400.0f, Scale::Exponential, " Hz"},
    {"Freq2",     40.0f,   800.0f, Scale::Exponential, " Hz"},
    {"Freq3",    150.0f,  6000.0f, Scale::Exponential, " Hz"},
    {"Freq4",    900.0f, 18000.0f, Scale::Exponential, " Hz"},
    {"Freq5",   2000.0f, 20000.0f, Scale::Exponential, " Hz"},
    {"FHighCut", 1000.0f, 20000.0f, Scale::Exponential, " Hz"},
    {"QLowCut",    0.5f,     2.0f, Scale::Linear,      ""},
    {"Q1",         0.5f,    20.0f, Scale::Exponential, ""},
    {"Q2",         0.5f,    20.0f, Scale::Exponential, ""},
    {"Q3",         0.5f,    20.0f, Scale::Exponential, ""},
    {"Q4",         0.5f,    20.0f, Scale::Exponential, ""},
    {"Q5",         0.5f,    20.0f, Scale::Exponential, ""},
    {"QHighCut",   0.5f,     2.0f, Scale::Linear,      ""},
};
// clang-format on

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
// Linear gain of a gain parameter: 0.1 x 100^v, -20 dB .. +20 dB.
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
