// A value typed for a knob: the text a user or `info` writes, in the knob's unit
// or with a prefix, becomes the normalised value whose physical value is the
// typed one (the mappings evaluated here from the documented ranges); a text
// that is no value of the knob gets a reason naming what would work.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/TypedKnobValue.h"

namespace {

// Block positions and documented ranges.
constexpr int Gain1 = 0, Freq3 = 9, Freq5 = 11, Q1 = 14, QLowCut = 13;
double Exponential(double x, double min, double max) { return std::log(x / min) / std::log(max / min); }

struct Typed {
    int knob;
    const char* text;
    bool shelf;
    double expected;  // normalised
};

TEST(TypedKnobValue, ReadsUnitsPrefixesSignsAndTheShownText) {
    const Typed cases[] = {
        {Freq3, "3k", false, Exponential(3000, 150, 6000)},
        {Freq3, "3 kHz", false, Exponential(3000, 150, 6000)},
        {Freq3, "3000Hz", false, Exponential(3000, 150, 6000)},
        {Freq3, "3000. Hz", false, Exponential(3000, 150, 6000)},  // as info shows it
        {Freq3, "150", false, 0.0},
        {Freq5, "20 kHz", false, 1.0},
        {Gain1, "-4.5", false, (-4.5 + 20) / 40},
        {Gain1, "+6 dB", false, (6.0 + 20) / 40},
        {Gain1, " 0.5dB ", false, (0.5 + 20) / 40},
        {QLowCut, "1.25", false, (1.25 - 0.5) / 1.5},
        {Q1, "2", false, Exponential(2, 0.5, 20)},
        // A shelf band's quality reads as the shelf's slope value S = 0.657 v + 0.05.
        {Q1, "0.5", true, (0.5 - 0.05) / 0.657},
    };
    for (const Typed& c : cases) {
        SCOPED_TRACE(c.text);
        const orvel::TypedKnobValue read = orvel::ReadKnobValue(c.knob, c.text, c.shelf);
        ASSERT_EQ(read.problem, "");
        // Within one float step of the value, as the knob's parameter holds it.
        EXPECT_NEAR(read.value, c.expected, 1e-6);
    }
}

TEST(TypedKnobValue, TextsThatAreNoValueSayWhatWouldWork) {
    const struct {
        int knob;
        const char* text;
        const char* problem;
    } cases[] = {
        {Freq3, "4,5k", "write a point, not a comma"},
        {Freq3, "loud", "not a number: 150 Hz .. 6000 Hz"},
        {Freq3, "", "not a number: 150 Hz .. 6000 Hz"},
        {Freq3, "3 ms", "the unit is Hz"},
        {Freq3, "9k", "outside 150 Hz .. 6000 Hz"},
        {Freq3, "100", "outside 150 Hz .. 6000 Hz"},
        {Gain1, "21 dB", "outside -20 dB .. 20 dB"},
        {Q1, "3 Hz", "no unit here: 0.5 .. 20"},
        {Q1, "3k", "outside 0.5 .. 20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(orvel::ReadKnobValue(c.knob, c.text, false).problem, c.problem);
    }
}

}  // namespace
