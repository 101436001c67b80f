// Values written as the plug-in shows them find the normalised value whose
// display shows them. Expected values come from the documented mappings:
// gains -20 + 40 r dB, frequencies and band qualities min·(max/min)^r, cut
// qualities 0.5 + 1.5 r, slope step round((1-r)·4), type step round((1-r)·3);
// switches show no text and are on above one half.
#include <gtest/gtest.h>

#include <cmath>

#include "host/PluginInstance.h"
#include "host/Settings.h"
#include "tests/host/HostRun.h"

using namespace hosttest;

namespace {

double Exponential(double x, double lo, double hi) { return std::log(x / lo) / std::log(hi / lo); }

struct Case {
    const char* set;
    double normalised;
    double tolerance;   // the display's own resolution, in normalised units
    const char* shown;  // what the parameter shows afterwards; null when not checked
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.set; }

const Case kCases[] = {
    {"Freq5=20000Hz", 1.0, 0.0, "20000 Hz"},
    {"Gain1=-20dB", 0.0, 0.0, "-20.0 dB"},
    {"Gain1=20dB", 1.0, 0.0, "20.00 dB"},
    {"Gain3=+4.5dB", (4.5 + 20.0) / 40.0, 2e-5, "4.500 dB"},
    {"Gain2=-5.5 dB", (-5.5 + 20.0) / 40.0, 2.5e-4, "-5.50 dB"},  // five characters: 0.01 dB steps
    {"GainOut=0dB", 0.5, 2e-5, "0.000 dB"},
    {"Freq2=250Hz", Exponential(250.0, 40.0, 800.0), 2e-4, "250.0 Hz"},
    {"FHighCut=4472Hz", Exponential(4472.0, 1000.0, 20000.0), 2e-4, "4472. Hz"},
    {"FLowCut=20hz", 0.0, 0.0, "20.00 Hz"},
    {"LowSlope=24dB/Oct", 0.75, 1e-6, "24dB/Oct"},
    {"HighSlope=48 dB/Oct", 1.0, 0.0, "48dB/Oct"},
    {"LowSlope=off", 0.0, 0.0, "OFF"},
    {"EQType=Type2", 2.0 / 3.0, 1e-6, "Type2"},
    {"EQType=Type4", 0.0, 0.0, "Type4"},
    {"Gain1=norm:0.25", 0.25, 0.0, "-10.0 dB"},
    {"Q3=3.162", Exponential(3.162, 0.5, 20.0), 1e-4, "3.162"},  // a bare number where the display is one
    {"QLowCut=1.25", (1.25 - 0.5) / 1.5, 1e-3, nullptr},
    {"QLowCut=0.5", 0.0, 0.0, nullptr},
    {"On3=on", 1.0, 0.0, ""},
    {"On3=OFF", 0.0, 0.0, ""},
};

class UnitSearch : public ::testing::TestWithParam<Case> {};

TEST_P(UnitSearch, FindsTheValueThatShowsIt) {
    const Case& c = GetParam();
    vst2host::PluginInstance plugin(Plugin("OrvelS"));
    const vst2host::Assignment a = vst2host::SplitAssignment(c.set);
    const int32_t index = plugin.findParameter(a.name);
    ASSERT_GE(index, 0);
    const float r = vst2host::ResolveValue(plugin, index, a.name, a.value);
    EXPECT_NEAR(r, c.normalised, c.tolerance + 1e-7);
    if (c.tolerance == 0.0) {
        EXPECT_EQ(r, static_cast<float>(c.normalised));
    }
    plugin.set(index, r);
    if (c.shown != nullptr) {
        EXPECT_EQ(plugin.shownValue(index), c.shown);
    }
}

INSTANTIATE_TEST_SUITE_P(OrvelS, UnitSearch, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    for (char ch : std::string(info.param.set))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
});

// The peer shows numbers and units apart (display and label) and names its
// filter types: both forms are found.
TEST(UnitSearchPeer, FindsNamedStepsAndValuesWithLabels) {
    PeerAllocationsIgnored ignored;
    vst2host::PluginInstance plugin(PEER_PLUGIN);
    vst2host::ApplySettings(plugin, "", {"ft_0=Bell", "g_0=+6dB", "f_0=1000Hz"});
    EXPECT_EQ(plugin.shownValue(plugin.findParameter("ft_0")), "Bell");
    EXPECT_EQ(plugin.shownValue(plugin.findParameter("g_0")), "6.00 dB");
    EXPECT_EQ(plugin.shownValue(plugin.findParameter("f_0")), "1000 Hz");
}

}  // namespace
