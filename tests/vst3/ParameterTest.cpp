// The parameters as a host lists and shows them, against the VST 2 library of
// the same build and the ranges of the documents; typed values as orvel-host
// reads them.
#include <cmath>
#include <string>

#include "tests/vst3/Vst2Twin.h"

namespace vst3test {
namespace {

// Copies characters up to the first zero into a narrow string and keeps only the low byte of each,
// so titles compare as ASCII; the buffer must hold a zero within its 128 characters.
std::string Str(const String128 s) {
    std::string out;
    for (int i = 0; s[i] != 0; ++i) out += static_cast<char>(s[i]);
    return out;
}

// An rfind that starts at position 0 can only match there, so this is a prefix test: "On3" starts
// with "On", and an empty prefix always matches.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Steps a host sees: slopes 5 (4 steps), the EQ type 4, switches 2.
int StepsOf(const std::string& title) {
    // A host's step count is one less than the number of values: a slope with 5 settings reports
    // 4, and a switch with 2 reports 1. Every title not named here is continuous and reports 0.
    if (StartsWith(title, "LowSlope") || StartsWith(title, "HighSlope")) return 4;
    if (title == "EQType") return 3;
    if (StartsWith(title, "On") || title == "LowShelv" || title == "HighShelv") return 1;
    return 0;
}

// Adds nothing to PerBuild; it only gives TEST_P and VST3_FOR_EACH_BUILD a suite name of its own.
class Parameters : public PerBuild {};

TEST_P(Parameters, ListEveryParameterWithTheModelsFacts) {
    Instance fx(build());
    orveltest::Instance vst2(Vst2Of(build()));
    // The two extra parameters are bypass and program, listed at indices params and params + 1
    // after the model's own.
    ASSERT_EQ(fx.controller->getParameterCount(), build().params + 2);
    for (int i = 0; i < build().params; ++i) {
        ParameterInfo info;
        ASSERT_EQ(fx.controller->getParameterInfo(i, info), kResultOk);
        const std::string title = Str(info.title);
        // A model parameter's ID equals its list index, which is why the other tests cast an index
        // straight to ParamID.
        EXPECT_EQ(info.id, static_cast<ParamID>(i));
        EXPECT_EQ(title, vst2.name(i));
        // The comparison is exact: a fresh instance's default must be the VST 2 float value bit
        // for bit once widened to double.
        EXPECT_EQ(info.defaultNormalizedValue, vst2.get(i)) << title;
        EXPECT_EQ(fx.controller->getParamNormalized(info.id), vst2.get(i)) << title;
        EXPECT_EQ(info.stepCount, StepsOf(title)) << title;
        const std::string display = vst2.display(i);
        // The unit comes from the VST 2 text's suffix: "4.5 dB" gives "dB", while "24dB/Oct" ends
        // with neither suffix and gives "". The size check keeps the compare's start inside the
        // string.
        const std::string unit =
            display.size() > 3 && display.compare(display.size() - 3, 3, " dB") == 0   ? "dB"
            : display.size() > 3 && display.compare(display.size() - 3, 3, " Hz") == 0 ? "Hz"
                                                                                       : "";
        EXPECT_EQ(Str(info.units), unit) << title;
        // Reserved parameters must be hidden and not automatable, and every other parameter must
        // be visible and automatable.
        const bool reserved = StartsWith(title, "Reserved");
        EXPECT_EQ((info.flags & ParameterInfo::kIsHidden) != 0, reserved) << title;
        EXPECT_EQ((info.flags & ParameterInfo::kCanAutomate) != 0, !reserved) << title;
    }
    ParameterInfo bypass, program;
    ASSERT_EQ(fx.controller->getParameterInfo(build().params, bypass), kResultOk);
    EXPECT_EQ(bypass.id, BypassId);
    EXPECT_EQ(bypass.stepCount, 1);
    EXPECT_NE(bypass.flags & ParameterInfo::kIsBypass, 0);
    ASSERT_EQ(fx.controller->getParameterInfo(build().params + 1, program), kResultOk);
    EXPECT_EQ(program.id, ProgramId);
    // The program parameter puts program p at p / (programs - 1); with 40 programs it has 39
    // steps.
    EXPECT_EQ(program.stepCount, build().programs - 1);
    EXPECT_NE(program.flags & ParameterInfo::kIsProgramChange, 0);
    // The first index past the list must be refused; program serves only as an output buffer here.
    EXPECT_NE(fx.controller->getParameterInfo(build().params + 2, program), kResultOk);
}

// Every value's text is VST 2's, also for the qualities of shelves; switches,
// which VST 2 shows no text for, show on and off.
TEST_P(Parameters, ShowTheTextsVst2Shows) {
    Instance fx(build());
    orveltest::Instance vst2(Vst2Of(build()));
    // Both twins get the same shelf setting before any text is compared, so each pass compares the
    // two under equal settings.
    for (float shelves : {0.0f, 1.0f}) {
        for (int i = 0; i < build().params; ++i) {
            const std::string name = vst2.name(i);
            if (name == "LowShelv" || name == "HighShelv") {
                vst2.set(i, shelves);
                fx.controller->setParamNormalized(static_cast<ParamID>(i), shelves);
            }
        }
        for (int i = 0; i < build().params; ++i) {
            const std::string name = vst2.name(i);
            if (StartsWith(name, "Reserved")) continue;
            const bool isSwitch = StepsOf(name) == 1;
            for (float v : {0.0f, 0.013f, 0.25f, 0.5f, 0.61f, 0.75f, 0.999f, 1.0f}) {
                const std::string text = fx.text(static_cast<ParamID>(i), v);
                if (isSwitch) {
                    // Only values strictly above 0.5 show "on", so 0.5 itself shows "off".
                    EXPECT_EQ(text, v > 0.5f ? "on" : "off") << name;
                    continue;
                }
                const float before = vst2.get(i);
                vst2.set(i, v);
                EXPECT_EQ(text, vst2.display(i)) << name << " at " << v;
                // Restoring the twin's value keeps it matching fx, whose text calls change no
                // state, so later parameters are compared under the same settings.
                vst2.set(i, before);
                // The text reads back as the value it shows.
                const double back = fx.value(static_cast<ParamID>(i), text);
                // value() answers -1 for refused text, so a negative result means the shown text
                // could not be read back.
                ASSERT_GE(back, 0.0) << name << " " << text;
                // Texts are compared instead of numbers because a rounded text can read back to a
                // neighbouring value that shows the same text.
                EXPECT_EQ(fx.text(static_cast<ParamID>(i), back), text) << name;
            }
        }
    }
}

// Typed values on OrvelS, each with the value it must give from the documents'
// ranges (gains -20..20 dB linear, Freq3 150..6000 Hz and band qualities
// 0.5..20 exponential, steps by index over 0..1); -1 where it must be refused.
TEST(TypedValues, ReadAsOrvelHostReadsThem) {
    // The expected numbers come from one build's ranges, so this test runs only on kBuilds[1] and
    // not once per build.
    Instance fx(kBuilds[1]);
    // On a missing title the lookup records a failure and returns ID 0, so the remaining cases
    // still run.
    auto id = [&](const char* title) {
        for (int i = 0; i < fx.controller->getParameterCount(); ++i) {
            ParameterInfo info;
            fx.controller->getParameterInfo(i, info);
            if (Str(info.title) == title) return info.id;
        }
        ADD_FAILURE() << "no parameter " << title;
        return ParamID{0};
    };
    // Frequencies sit on a logarithmic scale: 3000 Hz gives log 20 / log 40, about 0.812.
    const double freq3000 = std::log(3000.0 / 150) / std::log(6000.0 / 150);
    // A quality of 3.162 gives log 6.324 / log 40, about 0.500, the middle of the 0.5..20 range.
    const double q3162 = std::log(3.162 / 0.5) / std::log(20.0 / 0.5);
    struct Case {
        const char* param;
        const char* text;
        double want;
    } cases[] = {
        {"Freq3", "3kHz", freq3000},
        {"Freq3", "3 kHz", freq3000},
        {"Freq3", "3k", freq3000},
        {"Freq3", "3000Hz", freq3000},
        {"Freq3", "3000", -1},
        {"Freq3", "3,5kHz", -1},
        {"Freq3", "30kHz", -1},
        {"Freq3", "100Hz", -1},
        {"Freq3", "3 kdB", -1},
        {"Gain3", "+4.5dB", 24.5 / 40},
        {"Gain3", "-20dB", 0.0},
        {"Gain3", "20 dB", 1.0},
        {"Gain3", "21dB", -1},
        {"Gain3", "4.5", -1},
        {"Gain3", "", -1},
        {"Gain3", "nan dB", -1},
        {"Q3", "3.162", q3162},
        {"Q3", "3.162dB", -1},
        {"LowSlope", "24dB/Oct", 0.75},
        {"LowSlope", "24 dB/oct", 0.75},
        {"LowSlope", "2", 0.5},
        {"LowSlope", "18dB/Oct", -1},
        {"LowSlope", "5", -1},
        {"EQType", "Type2", 2.0 / 3},
        {"EQType", "2", 2.0 / 3},
        {"EQType", "1", -1},
        {"EQType", "0", 0.0},
        {"On3", "on", 1.0},
        {"On3", "OFF", 0.0},
        {"On3", "1", -1},
        {"Reserved1", "0", -1},
    };
    // An expected refusal is compared exactly with -1; every other case may differ by up to 1e-6.
    // Gain +4.5 dB, for example, gives (4.5 + 20) / 40 = 0.6125.
    for (const Case& c : cases) {
        const double got = fx.value(id(c.param), c.text);
        if (c.want < 0)
            EXPECT_EQ(got, -1.0) << c.param << "=" << c.text;
        else
            EXPECT_NEAR(got, c.want, 1e-6) << c.param << "=" << c.text;
    }
    EXPECT_EQ(fx.value(BypassId, "on"), 1.0);
    // A program name reads as its index over the program steps, so the sixth program gives 6 / 39.
    EXPECT_EQ(fx.value(ProgramId, "vocal"), 6.0 / 39);
    EXPECT_EQ(fx.value(ProgramId, "Old'n"), -1.0);
    // An ID that no parameter has must be refused.
    EXPECT_EQ(fx.value(4711, "1"), -1.0);
}

VST3_FOR_EACH_BUILD(Parameters);

}  // namespace
}  // namespace vst3test
