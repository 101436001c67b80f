// Parameter names, values, clamping and display texts, as a host sees them.
#include <cmath>
#include <cstring>
#include <limits>

#include "tests/hostlevel/PluginFixture.h"

using namespace orveltest;

namespace {

// The twenty per-channel names in index order. Tests reach them with i % 20, so in the dual build
// indices 20..39 reuse the same names. For example, index 27 is "Freq1" with an "R" suffix.
const char* const kChannelNames[20] = {"Gain1", "Gain2", "Gain3", "Gain4", "Gain5", "GainOut",  "FLowCut",
                                       "Freq1", "Freq2", "Freq3", "Freq4", "Freq5", "FHighCut", "QLowCut",
                                       "Q1",    "Q2",    "Q3",    "Q4",    "Q5",    "QHighCut"};
// Names of the twelve parameters that start at sharedBase(), so the last entry "Reserved2" is also
// the name of the last parameter index.
const char* const kSharedNames[12] = {"LowShelv",  "HighShelv", "On1",       "On2",
                                      "On3",       "On4",       "On5",       "LowSlope",
                                      "HighSlope", "EQType",    "Reserved1", "Reserved2"};

class Parameters : public PerBuild {};

TEST_P(Parameters, NamesFollowTheBuildsList) {
    Instance fx(build());
    for (int32_t i = 0; i < build().params; ++i) {
        std::string expected;
        // Indices below sharedBase() form the channel block. In the dual build, indices 0..19 get
        // "L" and 20..39 get "R"; single builds get no suffix.
        if (i < build().sharedBase()) {
            expected = kChannelNames[i % 20];
            if (build().dual) expected += i < 20 ? "L" : "R";
        } else {
            expected = kSharedNames[i - build().sharedBase()];
        }
        EXPECT_EQ(fx.name(i), expected) << i;
    }
    // Index 99 and index params (one past the end) both expect "Reserved2": an out-of-range name
    // query answers with the last parameter's name.
    EXPECT_EQ(fx.name(99), "Reserved2");
    EXPECT_EQ(fx.name(build().params), "Reserved2");
    // Index 20 is the second channel's Gain1 in the dual build but the first shared parameter in
    // single builds, because sharedBase() is 40 or 20.
    EXPECT_EQ(fx.name(20), build().dual ? "Gain1R" : "LowShelv");
}

TEST_P(Parameters, LabelIsAlwaysEmpty) {
    Instance fx(build());
    for (int32_t i : {0, 5, 13, build().params - 1, build().params + 3}) {
        char buf[16];
        // The 'x' fill means a plug-in that writes nothing fails the check. Even out-of-range
        // index params + 3 must get a terminator at buf[0].
        std::memset(buf, 'x', sizeof buf);
        fx.dispatch(vst2::effGetParamLabel, i, 0, buf);
        EXPECT_EQ(buf[0], 0) << i;
    }
}

TEST_P(Parameters, ValuesAreClampedAndInvalidIndicesIgnored) {
    Instance fx(build());
    const float inf = std::numeric_limits<float>::infinity();
    // Each case pairs the value sent with the value read back. Above 1 and +inf clamp to 1; below
    // 0, -inf and NaN go to 0; the subnormal 1e-40 is kept unchanged.
    const struct {
        float in, stored;
    } cases[] = {{1.7f, 1.0f}, {-0.2f, 0.0f},  {std::nanf(""), 0.0f}, {inf, 1.0f},
                 {-inf, 0.0f}, {0.25f, 0.25f}, {1e-40f, 1e-40f},      {1.0f, 1.0f}};
    for (const auto& c : cases) {
        fx.set(3, c.in);
        EXPECT_EQ(fx.get(3), c.stored) << c.in;
    }
    std::vector<float> before;
    // Snapshot taken after the clamping cases, so the next loop checks only that invalid indices
    // leave every stored value alone.
    for (int32_t i = 0; i < build().params; ++i) before.push_back(fx.get(i));
    // Negative, one past the end and large-magnitude indices are all set to 0.77; none may reach
    // any parameter.
    for (int32_t index : {-1, build().params, build().params + 1, 1 << 30, -(1 << 30)}) fx.set(index, 0.77f);
    for (int32_t i = 0; i < build().params; ++i) EXPECT_EQ(fx.get(i), before[static_cast<size_t>(i)]) << i;
    // A read beyond the end returns the last parameter's value, matching how names behave out of
    // range.
    EXPECT_EQ(fx.get(1000), fx.get(build().params - 1));
    EXPECT_TRUE(fx.state.automations.empty());  // host-side changes are not reported back
}

// Display texts, with normalised values chosen for the physical values named.
TEST_P(Parameters, DisplayTexts) {
    Instance fx(build());
    // Physical values in the cases follow the LV2 port ranges. Gain is -20 + 40v, so 0.3625 gives
    // -5.5 dB; FLowCut is 20 * 50^v, so 0.5 gives 141.4 Hz; Q1 is 0.5 * 40^v, so 0.71 gives 6.862.
    // Selector steps run opposite to v: EQType 1.0 is Type1 and 0.0 is Type4.
    const int32_t s = build().sharedBase();
    const struct {
        int32_t index;
        float value;
        const char* text;
    } cases[] = {
        {0, 0.5f, "0.000 dB"},       {0, 0.0f, "-20.0 dB"},         {4, 1.0f, "20.00 dB"},
        {5, 0.3625f, "-5.50 dB"},    {6, 0.0f, "20.00 Hz"},         {6, 0.5f, "141.4 Hz"},
        {8, 0.5f, "178.8 Hz"},       {6, 1.0f, "1000. Hz"},         {12, 0.5f, "4472. Hz"},
        {11, 1.0f, "20000 Hz"},      {13, 0.14f, "0.710"},          {15, 0.5f, "3.162"},
        {14, 0.71f, "6.862"},        {19, 1.0f, "2.000"},           {s + 7, 0.875f, "48dB/Oct"},
        {s + 7, 0.625f, "12dB/Oct"}, {s + 7, 0.0f, "OFF"},          {s + 7, 0.75f, "24dB/Oct"},
        {s + 8, 0.25f, "6dB/Oct"},   {s + 8, 1.0f, "48dB/Oct"},     {s + 9, 0.33f, "Type3"},
        {s + 9, 1.0f, "Type1"},      {s + 9, 2.0f / 3.0f, "Type2"}, {s + 9, 0.0f, "Type4"},
    };
    for (const auto& c : cases) {
        fx.set(c.index, c.value);
        EXPECT_EQ(fx.display(c.index), c.text) << "index " << c.index << " value " << c.value;
    }
}

TEST_P(Parameters, ShelfRuleAppliesToBothChannels) {
    Instance fx(build());
    const int32_t lowShelv = build().sharedBase(), highShelv = lowShelv + 1;
    // Q1 is index 14 and Q5 index 18; the dual build's second channel repeats them 20 higher, at
    // 34 and 38.
    std::vector<int32_t> q1 = {14}, q5 = {18};
    if (build().dual) q1.push_back(34), q5.push_back(38);
    for (int32_t i : q1) fx.set(i, 0.71f);
    for (int32_t i : q5) fx.set(i, 0.71f);
    for (int32_t i : q1) EXPECT_EQ(fx.display(i), "6.862");
    // Turning LowShelv on changes how Q1 is shown, 6.862 to 0.516 at the same stored 0.71, in
    // every channel, while Q5 keeps its text.
    fx.set(lowShelv, 1.0f);
    for (int32_t i : q1) EXPECT_EQ(fx.display(i), "0.516") << i;
    for (int32_t i : q5) EXPECT_EQ(fx.display(i), "6.862") << i;
    // 0.51 counts as on for HighShelv, which then changes Q5's display the same way.
    fx.set(highShelv, 0.51f);
    for (int32_t i : q5) EXPECT_EQ(fx.display(i), "0.516") << i;
}

TEST_P(Parameters, SwitchesAndReservedLeaveTheBufferAlone) {
    Instance fx(build());
    // Offsets 0..6 are LowShelv, HighShelv and On1..On5; 10 and 11 are the reserved slots. Their
    // display call must not write at all.
    for (int32_t k : {0, 1, 2, 3, 4, 5, 6, 10, 11}) {
        char buf[16];
        std::memset(buf, '#', sizeof buf);
        // Terminating at byte 15 lets the untouched buffer compare as exactly fifteen '#'.
        buf[15] = 0;
        fx.dispatch(vst2::effGetParamDisplay, build().sharedBase() + k, 0, buf);
        EXPECT_EQ(std::string(buf), std::string(15, '#')) << k;
    }
}

TEST_P(Parameters, StringsStayWithinTheirLimits) {
    Instance fx(build());
    for (int32_t i = 0; i < build().params; ++i) {
        for (float v : {0.0f, 0.3f, 0.5f, 1.0f}) {
            fx.set(i, v);
            // A limit counts bytes including the terminator: display and label texts fit in 9,
            // names in 10. Every byte from the limit on must still be '#'.
            for (auto [opcode, limit] : {std::pair{vst2::effGetParamDisplay, 9},
                                         {vst2::effGetParamName, 10},
                                         {vst2::effGetParamLabel, 9}}) {
                char buf[64];
                std::memset(buf, '#', sizeof buf);
                fx.dispatch(opcode, i, 0, buf);
                for (int b = limit; b < 64; ++b)
                    ASSERT_EQ(buf[b], '#') << "opcode " << opcode << " index " << i;
            }
        }
    }
}

TEST_P(Parameters, ChannelsAreIndependentInTheDualBuild) {
    if (!build().dual) GTEST_SKIP() << "one channel set";
    Instance fx(build());
    fx.set(0, 0.8f);
    EXPECT_FLOAT_EQ(fx.get(0), 0.8f);
    // Index 20 keeps its default 0.5 (0 dB) after index 0 changes, so the two channel blocks are
    // stored separately.
    EXPECT_FLOAT_EQ(fx.get(20), 0.5f);
    EXPECT_EQ(fx.display(20), "0.000 dB");
}

ORVEL_FOR_EACH_BUILD(Parameters);

}  // namespace
