// The LV2 plug-ins through lilv, as a host sees them: their ports and presets,
// and the cases a careless or hostile host brings (connection order, null
// ports, 0 and huge frame counts, activation order, odd rates, NaN).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "tests/lv2/Lv2Rig.h"

namespace {

using namespace lv2test;

// Prefix of the LV2 units vocabulary; a unit URI is this prefix plus a name such as "db".
const char* const Units = "http://lv2plug.in/ns/extensions/units#";

// Each test gets its own World; the parameter selects which LV2 build to load.
class Lv2Host : public ::testing::TestWithParam<BuildCase> {
protected:
    // Equal seeds: two instances given the same input give the same bits.
    void SetUp() override { setenv("ORVEL_DITHER_SEED", "12345", 1); }
    const BuildCase& build() const { return GetParam(); }
    // Maps a channel parameter name to that build's port symbol through ChannelSymbol.
    std::string ch(const char* name) const { return ChannelSymbol(build(), name); }
    World world;
};

// Returns false at the first NaN or infinity.
bool AllFinite(const float* x, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i)
        if (!std::isfinite(x[i])) return false;
    return true;
}

double Peak(const float* x, uint32_t n) {
    double p = 0.0;
    // fmax ignores a NaN argument, so a NaN sample does not raise the peak. That is why the tests
    // check AllFinite separately.
    for (uint32_t i = 0; i < n; ++i) p = std::fmax(p, std::fabs(x[i]));
    return p;
}

TEST_P(Lv2Host, PortsCarryPhysicalValuesWithTheirUnits) {
    const LilvPlugin* p = world.plugin(build());
    // 50 or 30 controls: the VST parameter count without the two reserved slots. Each channel adds
    // one more port besides its audio in and out. For example, the dual stereo build has 2 * 2 +
    // 50 + 2 = 56 ports.
    const int controls = build().dual ? 50 : 30;
    EXPECT_EQ(lilv_plugin_get_num_ports(p), uint32_t(2 * build().channels + controls + build().channels));
    // lilv reports UINT32_MAX when no port is marked as latency.
    EXPECT_EQ(lilv_plugin_get_latency_port_index(p), UINT32_MAX);  // no latency

    // Ranges and defaults (the "Full Reset" program) in physical units.
    const struct {
        const char* name;
        bool channel;
        // Physical range and default; the defaults are the Full Reset values mapped to physical
        // units, as in DisplayTexts.
        double min, max, def;
        const char* unit;  // null: none
        bool logarithmic;
    } cases[] = {
        {"Gain1", true, -20, 20, 0, "db", false},
        {"GainOut", true, -20, 20, 0, "db", false},
        {"FLowCut", true, 20, 1000, 20 * std::sqrt(50.0), "hz", true},
        {"Freq3", true, 150, 6000, 150 * std::sqrt(40.0), "hz", true},
        {"FHighCut", true, 1000, 20000, 1000 * std::sqrt(20.0), "hz", true},
        {"QLowCut", true, 0.5, 2, 0.5 + 1.5 * 0.14, nullptr, false},
        {"Q1", true, 0.5, 20, 0.5 * std::pow(40.0, 0.71), nullptr, true},
        {"LowSlope", false, 0, 4, 4, nullptr, false},  // "OFF"
        {"EQType", false, 0, 3, 2, nullptr, false},    // "Type3"
        {"On1", false, 0, 1, 0, nullptr, false},
    };
    LilvNode* unit = world.uri((std::string(Units) + "unit").c_str());
    LilvNode* logarithmic = world.uri("http://lv2plug.in/ns/ext/port-props#logarithmic");
    LilvNode* toggled = world.uri(LILV_NS_LV2 "toggled");
    LilvNode* enumeration = world.uri(LILV_NS_LV2 "enumeration");
    for (const auto& c : cases) {
        for (char side : {'L', 'R'}) {
            // Shared ports have no R twin, and single builds have none at all.
            if (side == 'R' && !(build().dual && c.channel)) continue;
            const std::string symbol = c.channel ? ChannelSymbol(build(), c.name, side) : c.name;
            SCOPED_TRACE(symbol);
            LilvNode* s = lilv_new_string(world.world, symbol.c_str());
            const LilvPort* port = lilv_plugin_get_port_by_symbol(p, s);
            lilv_node_free(s);
            ASSERT_NE(port, nullptr);
            LilvNode *def, *min, *max;
            lilv_port_get_range(p, port, &def, &min, &max);
            // Tolerances scale with the range's maximum, so a 20000 Hz bound allows 2 Hz of slack.
            EXPECT_NEAR(lilv_node_as_float(min), c.min, 1e-4 * c.max);
            EXPECT_NEAR(lilv_node_as_float(max), c.max, 1e-4 * c.max);
            EXPECT_NEAR(lilv_node_as_float(def), c.def, 1e-5 * c.max);
            lilv_node_free(def), lilv_node_free(min), lilv_node_free(max);
            LilvNodes* units = lilv_port_get_value(p, port, unit);
            if (c.unit != nullptr) {
                ASSERT_EQ(lilv_nodes_size(units), 1u);
                EXPECT_EQ(std::string(lilv_node_as_uri(lilv_nodes_get_first(units))),
                          std::string(Units) + c.unit);
            } else {
                EXPECT_EQ(lilv_nodes_size(units), 0u);
            }
            lilv_nodes_free(units);
            EXPECT_EQ(lilv_port_has_property(p, port, logarithmic), c.logarithmic);
            EXPECT_EQ(lilv_port_has_property(p, port, toggled), std::string(c.name) == "On1");
            // Among these cases only LowSlope and EQType are shared with a maximum above 1, so
            // only they must be enumerations; On1 alone is toggled.
            EXPECT_EQ(lilv_port_has_property(p, port, enumeration), !c.channel && c.max > 1);
        }
    }
    lilv_node_free(unit), lilv_node_free(logarithmic), lilv_node_free(toggled), lilv_node_free(enumeration);

    // The steps are labelled as the host's display texts.
    const std::map<std::string, std::map<int, std::string>> labels = {
        {"HighSlope", {{0, "48dB/Oct"}, {1, "24dB/Oct"}, {2, "12dB/Oct"}, {3, "6dB/Oct"}, {4, "OFF"}}},
        {"EQType", {{0, "Type1"}, {1, "Type2"}, {2, "Type3"}, {3, "Type4"}}},
    };
    // The steps run opposite to the normalised VST values. EQType step 3 - 3v maps 0.67 to 1 and
    // 0.33 to 2; HighSlope step 4 - 4v maps 0.25 to 3 (6dB/Oct).
    for (const auto& [symbol, expected] : labels) {
        LilvNode* s = lilv_new_string(world.world, symbol.c_str());
        LilvScalePoints* points = lilv_port_get_scale_points(p, lilv_plugin_get_port_by_symbol(p, s));
        lilv_node_free(s);
        std::map<int, std::string> seen;
        LILV_FOREACH(scale_points, i, points) {
            const LilvScalePoint* sp = lilv_scale_points_get(points, i);
            // The map is keyed by the step as an int, so each label is checked against its integer
            // step.
            seen[int(lilv_node_as_float(lilv_scale_point_get_value(sp)))] =
                lilv_node_as_string(lilv_scale_point_get_label(sp));
        }
        lilv_scale_points_free(points);
        EXPECT_EQ(seen, expected) << symbol;
    }
}

TEST_P(Lv2Host, PresetsAreTheTenFactoryPrograms) {
    const LilvPlugin* p = world.plugin(build());
    LilvNode* presetClass = world.uri("http://lv2plug.in/ns/ext/presets#Preset");
    // Presets are the resources lilv finds related to the plug-in with the Preset class.
    LilvNodes* presets = lilv_plugin_get_related(p, presetClass);
    std::map<std::string, std::map<std::string, float>> values;  // by label, then symbol
    LILV_FOREACH(nodes, i, presets) {
        World::Preset preset = world.preset(lilv_nodes_get(presets, i));
        // A preset without a label would merge with others in the map keyed by label.
        ASSERT_FALSE(preset.label.empty());
        values[preset.label] = preset.values;
    }
    lilv_nodes_free(presets);
    lilv_node_free(presetClass);

    const std::set<std::string> names = {
        "Full Reset",        "Final Fatness and Air", "Kitchen Radio", "Boomer",
        "Old\u00B4n analog", "Electric Guitar",       "Vocal",         "Piano",
        "Acoustic Guitar",   "Electric Bass"};
    std::set<std::string> seen;
    for (const auto& [name, ports] : values) {
        seen.insert(name);
        // Each preset sets every control port, and no more: there are no reserved ports.
        EXPECT_EQ(ports.size(), size_t(build().dual ? 50 : 30)) << name;
    }
    EXPECT_EQ(seen, names);
    // "Boomer": Gain1 0.70, Q1 0.60, FLowCut 0.23, band 1 on, 48 dB low cut, EQ type 0.67 (step 1).
    auto& boomer = values["Boomer"];
    for (char side : {'L', 'R'}) {
        if (side == 'R' && !build().dual) continue;
        // The expected values come from Boomer's normalised row in double. For example, Gain1 is
        // -20 + 40 * 0.70 = 8 dB.
        EXPECT_FLOAT_EQ(boomer[ChannelSymbol(build(), "Gain1", side)], float(-20 + 40 * double(0.70f)));
        EXPECT_FLOAT_EQ(boomer[ChannelSymbol(build(), "Q1", side)],
                        float(0.5 * std::pow(40.0, double(0.60f))));
        EXPECT_FLOAT_EQ(boomer[ChannelSymbol(build(), "FLowCut", side)],
                        float(20 * std::pow(50.0, double(0.23f))));
    }
    EXPECT_EQ(boomer["On1"], 1.0f);
    EXPECT_EQ(boomer["On2"], 0.0f);
    // Boomer's normalised LowSlope is 1, which is step 0 under 4 - 4v.
    EXPECT_EQ(boomer["LowSlope"], 0.0f);
    // Boomer's EQType 0.67 becomes step 1.
    EXPECT_EQ(boomer["EQType"], 1.0f);
    // Reserved parameters have no ports, so presets carry no value for them.
    EXPECT_EQ(boomer.count("Reserved1"), 0u);
}

TEST_P(Lv2Host, RefusesRatesTheEngineDoesNotTakeAndRunsAtOddOnes) {
    // Zero, negative, NaN, infinite, below 1000 and above 1e7 are refused. The next loop runs at
    // both bounds 1000 and 1e7 and at a fractional rate.
    for (double rate : {0.0, -48000.0, double(NAN), double(INFINITY), 999.0, 1.0e7 + 1}) {
        Rig rig(world, build(), rate, 64);
        EXPECT_FALSE(rig.ok()) << rate;
    }
    for (double rate : {1000.0, 7999.5, 11025.0, 352800.0, 1.0e7}) {
        SCOPED_TRACE(rate);
        Rig rig(world, build(), rate, 512);
        ASSERT_TRUE(rig.ok());
        rig.connectAll();
        rig.activate();
        // control returns a reference to the port's float, so assignment sets the value the next
        // run reads.
        rig.control(ch("Gain3")) = 12.0f;
        rig.control("On3") = 1.0f;
        // Step 0 of both slopes is 48dB/Oct, per the scale-point labels.
        rig.control("LowSlope") = 0.0f;
        rig.control("HighSlope") = 0.0f;
        for (int block = 0; block < 20; ++block) {
            rig.sine(0.5, 440.0, rate, block * 512L, 512);
            rig.run(512);
        }
        for (int c = 0; c < build().channels; ++c) {
            EXPECT_TRUE(AllFinite(rig.out(c), 512));
            // A 0.5 sine boosted 12 dB peaks near 2; the bound of 5 catches an unstable filter at
            // an odd rate.
            EXPECT_LT(Peak(rig.out(c), 512), 5.0);
        }
    }
}

TEST_P(Lv2Host, ConnectionOrderDoesNotMatter) {
    Rig forward(world, build(), 48000.0, 256), reverse(world, build(), 48000.0, 256);
    forward.connectAll();
    forward.activate();
    // Both rigs share the dither seed set in SetUp, so outputs must match bit for bit however and
    // whenever the ports were connected.
    reverse.activate();  // connected only after activation, last port first
    reverse.connectAll(true);
    for (Rig* r : {&forward, &reverse}) {
        r->control(ch("Gain2")) = -7.5f;
        r->control("On2") = 1.0f;
        r->control("HighSlope") = 1.0f;
    }
    for (int block = 0; block < 8; ++block) {
        forward.sine(0.3, 200.0, 48000.0, block * 256L, 256);
        reverse.sine(0.3, 200.0, 48000.0, block * 256L, 256);
        forward.run(256);
        reverse.run(256);
        for (int c = 0; c < build().channels; ++c)
            ASSERT_EQ(std::vector<float>(forward.out(c), forward.out(c) + 256),
                      std::vector<float>(reverse.out(c), reverse.out(c) + 256));
    }
}

TEST_P(Lv2Host, NullPortsAndZeroFramesTouchNoBuffer) {
    Rig rig(world, build(), 48000.0, 128);
    ASSERT_TRUE(rig.ok());
    rig.activate();
    // Running with no buffers connected must neither crash nor write anywhere.
    rig.run(128);  // nothing connected at all
    // Outputs connected, an input missing: the outputs stay as they were.
    for (int c = 0; c < build().channels; ++c) {
        std::fill(rig.out(c), rig.out(c) + 128, 7.0f);
        // Output ports follow the audio inputs, so channel c's output has index channels + c.
        rig.connect(uint32_t(build().channels + c), rig.out(c));
    }
    rig.run(128);
    for (int c = 0; c < build().channels; ++c) EXPECT_EQ(rig.out(c)[0], 7.0f);
    rig.connectAll();
    for (int c = 0; c < build().channels; ++c) std::fill(rig.out(c), rig.out(c) + 128, 7.0f);
    // Zero frames must leave every sample, even the last, untouched.
    rig.run(0);
    for (int c = 0; c < build().channels; ++c) EXPECT_EQ(rig.out(c)[127], 7.0f);
    // A control port taken away keeps its last value; the audio goes on.
    rig.connect(rig.index(ch("Gain1")), nullptr);
    // Disconnects the first Level port, "Level" alone in the mono build.
    rig.connect(rig.index("Level" + std::string(build().channels == 1 ? "" : "L")), nullptr);
    for (int block = 0; block < 40; ++block) {
        rig.sine(0.5, 1000.0, 48000.0, block * 128L, 128);
        rig.run(128);
    }
    EXPECT_TRUE(AllFinite(rig.out(0), 128));
    EXPECT_GT(Peak(rig.out(0), 128), 0.1);
}

TEST_P(Lv2Host, HugeBlockIsFilteredWhole) {
    // 2^21 frames, about 47.6 s at 44100 Hz, processed in a single run call.
    const uint32_t frames = 1u << 21;
    Rig rig(world, build(), 44100.0, frames);
    rig.connectAll();
    rig.activate();
    rig.control(ch("Gain4")) = 20.0f;
    rig.control("On4") = 1.0f;
    rig.sine(0.25, 1000.0, 44100.0, 0, frames);
    rig.run(frames);
    for (int c = 0; c < build().channels; ++c) {
        EXPECT_TRUE(AllFinite(rig.out(c), frames));
        // The last frames are filtered too (not silent, not the input as it was).
        EXPECT_GT(Peak(rig.out(c) + frames - 4096, 4096), 0.1);
    }
    const std::string level = "Level" + std::string(build().channels == 1 ? "" : "L");
    // The Level port must report a positive value after the boosted tone.
    EXPECT_GT(rig.control(level), 0.0f);
}

// Deactivation forgets the audio heard: after a loud tone, deactivate and
// activate, the output is that of an instance that heard only silence (whose
// filters hold its dither: a trace far below the tone's, which would ring at
// tenths of full scale).
TEST_P(Lv2Host, ActivationAfterDeactivationForgetsTheAudio) {
    const double rate = 48000.0;
    Rig used(world, build(), rate, 512), quiet(world, build(), rate, 512);
    // A run and a deactivation before any activation must be tolerated.
    used.run(0);  // before any activation
    used.deactivate();
    used.connectAll();
    quiet.connectAll();
    used.activate();
    // The second activation must not disturb the first; the duplicate deactivations below are
    // checked the same way.
    used.activate();
    quiet.activate();
    // The highest Q at the steepest high-cut slope makes the 9000 Hz tone ring strongly if any
    // filter state survives.
    for (Rig* r : {&used, &quiet}) r->control(ch("QHighCut")) = 2.0f, r->control("HighSlope") = 0.0f;
    for (int block = 0; block < 100; ++block) {
        used.sine(0.8, 9000.0, rate, block * 512L, 512);
        used.run(512);
        quiet.run(512);
    }
    used.deactivate();
    used.deactivate();
    used.activate();
    for (int block = 0; block < 4; ++block) {
        used.sine(0.5, 300.0, rate, block * 512L, 512);
        quiet.sine(0.5, 300.0, rate, block * 512L, 512);
        used.run(512);
        quiet.run(512);
        for (int c = 0; c < build().channels; ++c)
            for (int n = 0; n < 512; ++n)
                ASSERT_NEAR(used.out(c)[n], quiet.out(c)[n], 1e-4) << block << " " << n;
    }
    // Guards against the comparison passing only because both outputs are silent.
    EXPECT_GT(Peak(used.out(0), 512), 0.4);
}

TEST_P(Lv2Host, NanControlsAndInputsLeaveTheOutputFinite) {
    const double rate = 48000.0;
    Rig rig(world, build(), rate, 256);
    rig.connectAll();
    rig.activate();
    // Continuous controls get NaN; the switch and selectors below get NaN or infinities.
    for (const char* name : {"Gain1", "Freq2", "Q3", "FHighCut", "QLowCut"}) rig.control(ch(name)) = NAN;
    rig.control("EQType") = NAN;
    rig.control("On1") = INFINITY;
    rig.control("LowSlope") = -INFINITY;
    long played = 0;
    auto play = [&](bool poison) {
        rig.sine(0.5, 1000.0, rate, played, 256);
        if (poison)
            for (int c = 0; c < build().channels; ++c) rig.in(c)[17] = NAN, rig.in(c)[99] = INFINITY;
        rig.run(256);
        played += 256;
    };
    for (int i = 0; i < 4; ++i) play(false);
    for (int c = 0; c < build().channels; ++c) EXPECT_TRUE(AllFinite(rig.out(c), 256));
    play(true);
    play(false);
    // The clean block after the poisoned one must be finite, so the filters must not keep a NaN in
    // their state.
    for (int c = 0; c < build().channels; ++c) EXPECT_TRUE(AllFinite(rig.out(c), 256));
}

// Runs the suite once per entry in Builds, named by each build's name.
INSTANTIATE_TEST_SUITE_P(Builds, Lv2Host, ::testing::ValuesIn(Builds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
