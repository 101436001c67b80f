// Typed values: the one reader of numbers, SI prefixes and units, and the host
// taking values with it: prefixes and blanks ("3kHz", "3 k"), a step by its
// index as info lists it, and settings applied in an order that does not
// depend on the command line (switches first).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "host/Failure.h"
#include "host/PluginInstance.h"
#include "host/Settings.h"
#include "model/TypedValue.h"
#include "tests/host/HostRun.h"

using namespace hosttest;

namespace {

struct Reading {
    const char* text;
    orvel::TypedValueRead result;
    double number;
    const char* unit;
};

const Reading kReadings[] = {
    {"3k", orvel::TypedValueRead::Ok, 3.0, "k"},
    {"3kHz", orvel::TypedValueRead::Ok, 3.0, "kHz"},
    {" 3 kHz ", orvel::TypedValueRead::Ok, 3.0, "kHz"},
    {"+4.5dB", orvel::TypedValueRead::Ok, 4.5, "dB"},
    {"-.5 dB", orvel::TypedValueRead::Ok, -0.5, "dB"},
    {"1.5e3 Hz", orvel::TypedValueRead::Ok, 1500.0, "Hz"},
    {"3e", orvel::TypedValueRead::Ok, 3.0, "e"},
    {"24 dB/Oct", orvel::TypedValueRead::Ok, 24.0, "dB/Oct"},
    {"4,5dB", orvel::TypedValueRead::DecimalComma, 0.0, ""},
    {"inf", orvel::TypedValueRead::NoNumber, 0.0, ""},
    {"nan", orvel::TypedValueRead::NoNumber, 0.0, ""},
    {"0x10", orvel::TypedValueRead::NoNumber, 0.0, ""},
    {".", orvel::TypedValueRead::NoNumber, 0.0, ""},
    {"Type2", orvel::TypedValueRead::NoNumber, 0.0, ""},
};

TEST(TypedValue, ReadsNumberAndUnit) {
    for (const Reading& c : kReadings) {
        orvel::TypedValue v;
        EXPECT_EQ(orvel::ReadTypedValue(c.text, v), c.result) << c.text;
        if (c.result != orvel::TypedValueRead::Ok) continue;
        EXPECT_EQ(v.number, c.number) << c.text;
        EXPECT_EQ(v.unit, c.unit) << c.text;
    }
}

TEST(TypedValue, ScalesByPrefix) {
    EXPECT_EQ(orvel::UnitFactor("kHz", "Hz"), 1e3);
    EXPECT_EQ(orvel::UnitFactor("k", "Hz"), 1e3);
    EXPECT_EQ(orvel::UnitFactor("K", "Hz"), 1e3);
    EXPECT_EQ(orvel::UnitFactor("hz", "Hz"), 1.0);
    EXPECT_EQ(orvel::UnitFactor("ms", "ms"), 1.0);  // the unit itself before a prefix
    EXPECT_EQ(orvel::UnitFactor("ms", "s"), 1e-3);
    EXPECT_EQ(orvel::UnitFactor("MHz", "Hz"), 1e6);
    EXPECT_EQ(orvel::UnitFactor("\xC2\xB5s", "s"), 1e-6);
    EXPECT_EQ(orvel::UnitFactor("dB", "Hz"), 0.0);
    EXPECT_EQ(orvel::UnitFactor("kdB", "Hz"), 0.0);
}

float Resolved(vst2host::PluginInstance& plugin, const std::string& set) {
    const vst2host::Assignment a = vst2host::SplitAssignment(set);
    const int32_t index = plugin.findParameter(a.name);
    return vst2host::ResolveValue(plugin, index, a.name, a.value);
}

TEST(TypedValue, PrefixesAndBlanksFindTheSameValue) {
    vst2host::PluginInstance plugin(Plugin("OrvelS"));
    const float plain = Resolved(plugin, "Freq3=3000Hz");
    for (const char* set : {"Freq3=3kHz", "Freq3=3 kHz", "Freq3=3k", "Freq3=3.0 k", "Freq3=0.003MHz"})
        EXPECT_EQ(Resolved(plugin, set), plain) << set;
}

// OrvelS's EQType shows Type4, Type3, Type2, Type1 over 0..1 (step round((1-r)·3)):
// info lists them in that order, so index 2 is Type2 and index 1 (Type3) is
// refused while a step named Type1 exists.
TEST(TypedValue, StepByIndexAsInfoListsIt) {
    const Outcome info = RunHost({"info", Plugin("OrvelS")});
    ASSERT_EQ(info.code, 0) << info.err;
    EXPECT_NE(info.out.find("steps: 0 Type4, 1 Type3, 2 Type2, 3 Type1\n"), std::string::npos) << info.out;
    vst2host::PluginInstance plugin(Plugin("OrvelS"));
    EXPECT_EQ(Resolved(plugin, "EQType=2"), Resolved(plugin, "EQType=Type2"));
    EXPECT_EQ(Resolved(plugin, "LowSlope=0"), Resolved(plugin, "LowSlope=off"));
    try {
        Resolved(plugin, "EQType=1");
        ADD_FAILURE() << "EQType=1 is ambiguous";
    } catch (const vst2host::Failure& f) {
        EXPECT_NE(std::string(f.what()).find("ambiguous"), std::string::npos) << f.what();
    }
}

// The outcome of a list of settings: each parameter's value, or the error.
std::string Settled(const std::vector<std::string>& sets) {
    vst2host::PluginInstance plugin(Plugin("OrvelS"));
    try {
        vst2host::ApplySettings(plugin, "Full Reset", sets);
    } catch (const vst2host::Failure& f) {
        return std::string("refused: ") + f.what();
    }
    std::string values;
    for (int32_t i = 0; i < plugin.parameters(); ++i) values += std::to_string(plugin.get(i)) + " ";
    return values;
}

TEST(TypedValue, OrderOfSettingsDoesNotMatter) {
    const std::vector<std::vector<std::string>> pairs = {
        {"Q1=0.5", "LowShelv=on"},
        {"Q1=1.2", "LowShelv=on"},
        {"Q5=0.7", "HighShelv=on", "Gain5=+3dB"},
        {"Freq3=2k", "EQType=Type3", "Q3=2"},
    };
    for (std::vector<std::string> sets : pairs) {
        const std::string forward = Settled(sets);
        std::reverse(sets.begin(), sets.end());
        EXPECT_EQ(Settled(sets), forward) << sets.front();
    }
}

TEST(TypedValue, BenchReportsASwitchAsOnOrOff) {
    const Outcome r = RunHost({"bench", Plugin("OrvelS"), "--seconds", "0.01", "--rounds", "1", "--set",
                               "On3=on", "--set", "On2=off"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("set On3=on, set On2=off"), std::string::npos) << r.out;
}

}  // namespace
