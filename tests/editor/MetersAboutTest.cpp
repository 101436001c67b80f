// Level meters fed at idle, the hold label, and the about panel.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "editor/AboutPanel.h"
#include "tests/editor/EditorFixture.h"

namespace edtest {
namespace {

// Lit bar height for a linear level: 2 x Round(dB) + 80 within 0 .. 80.
float Decibels(float level) { return static_cast<float>(20.0 * std::log10(double(level) + 1e-20)); }

int Bar(float level) {
    const float dB = Decibels(level);
    return std::clamp(2 * static_cast<int>(std::nearbyint(dB)) + 80, 0, 80);
}

TEST_F(EditorTest, IdleHandsTheEnginesLevelsToTheMeters) {
    plugin->setSampleRate(48000.0f);
    plugin->resume();
    open();
    std::vector<float> in(2048), left(2048), right(2048);
    for (size_t i = 0; i < in.size(); ++i) in[i] = 0.3f * std::sin(0.05f * float(i));
    float* ins[2] = {in.data(), in.data()};
    float* outs[2] = {left.data(), right.data()};
    plugin->processReplacing(ins, outs, 2048);
    idle();
    gui::ImageControl* covers[2] = {find<gui::ImageControl>("Meter_L"), find<gui::ImageControl>("Meter_R")};
    for (int c = 0; c < Build::NumChannels; ++c) {
        SCOPED_TRACE(c);
        const float level = plugin->outputLevel(c);
        ASSERT_GT(level, 0.01f);
        EXPECT_EQ(win().LevelState().OutputLevel[c], level);
        EXPECT_EQ(win().LevelState().MeterBar[c], Bar(level));
        EXPECT_EQ(covers[c]->Height(), 80 - Bar(level));
        EXPECT_EQ(covers[c]->Top(), 88);  // anchored at its top edge
        EXPECT_EQ(win().LevelState().PeakHold[c], Decibels(level));
    }
}

// A float level whose meter value is exactly dB, for a tie of the rounding (not every
// half decibel has one: -4.5 dB has none; -2.5, -5.5 and -6.5 dB have).
float LevelOf(float dB) {
    float level = static_cast<float>(std::pow(10.0, dB / 20.0));
    while (Decibels(level) < dB) level = std::nextafter(level, 2.0f);
    while (Decibels(level) > dB) level = std::nextafter(level, 0.0f);
    return level;
}

TEST_F(EditorTest, CoverHeightsAndHoldCaptions) {
    open();
    EXPECT_EQ(find<gui::Label>("MeterLabel")->Caption(), Mono ? "  -oo" : "  -oo | -oo");
    struct Case {
        float level;  // applied to every channel
        int cover;
        const char* caption;  // of the holds after this level (they only rise)
    };
    const Case cases[] = {
        {0.01f, 80, "-40.0 | -40.0"},
        {LevelOf(-6.5f), 12, "-6.50 | -6.50"},  // ties round to even: bar 68
        {LevelOf(-5.5f), 12, "-5.50 | -5.50"},  // bar 68
        {0.5f, 12, "-5.50 | -5.50"},            // -6.02 dB: bar 68, below the hold
        {LevelOf(-2.5f), 4, "-2.50 | -2.50"},   // bar 76
        {0.001f, 80, "-2.50 | -2.50"},
        {1.0f, 0, " 0.00 | 0.00"},
        {float(std::pow(10.0, 3.0 / 20)), 0, " 3.00 | 3.00"},
    };
    gui::ImageControl* covers[2] = {find<gui::ImageControl>("Meter_L"), find<gui::ImageControl>("Meter_R")};
    for (float dB : {-6.5f, -5.5f, -2.5f}) ASSERT_EQ(Decibels(LevelOf(dB)), dB);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const float levels[2] = {c.level, c.level};
        win().ShowLevels(levels);
        for (int ch = 0; ch < Build::NumChannels; ++ch) EXPECT_EQ(covers[ch]->Height(), c.cover);
        const std::string caption = c.caption;
        EXPECT_EQ(find<gui::Label>("MeterLabel")->Caption(), Mono ? caption.substr(0, 5) : caption);
    }
    // A click on the label resets the holds; the caption follows at the next idle (silence here).
    click("MeterLabel");
    for (int ch = 0; ch < Build::NumChannels; ++ch) EXPECT_EQ(win().LevelState().PeakHold[ch], -100.0f);
    EXPECT_EQ(find<gui::Label>("MeterLabel")->Caption(), Mono ? " 3.00" : " 3.00 | 3.00");
    idle();
    EXPECT_EQ(find<gui::Label>("MeterLabel")->Caption(), Mono ? "  -oo" : "  -oo | -oo");
}

TEST_F(EditorTest, AboutPanelShowsTheProductAndClosesWithOk) {
    open();
    const char* line = Build::Kind == Variant::Dual ? "Orvel Full Stereo"
                       : Mono                       ? "Orvel Mono"
                                                    : "Orvel Stereo";
    click("About");
    AboutPanel& about = *find<AboutPanel>("AboutBox");
    ASSERT_TRUE(about.IsOpen());
    const std::vector<std::string> expected = {std::string(line) + " by Tolvern Audio, " + MakerWebAddress,
                                               "", "Version: 1.12"};
    EXPECT_EQ(about.Lines(), expected);
    // While it is open, the panel takes every click: no knob turns, no value is sent.
    const int position = dial(0).Position();
    drag(0, 30);
    click("Switch2");
    click("ABcompare");
    EXPECT_EQ(dial(0).Position(), position);
    EXPECT_TRUE(AutomationLog.empty());
    EXPECT_TRUE(about.IsOpen());
    // OK closes it; then the panel works again.
    const gui::Rect ok = about.OkButton();
    mouse(os::MouseAction::Down, os::MouseButton::Left, ok.Left + 5, ok.Top + 5);
    mouse(os::MouseAction::Up, os::MouseButton::Left, ok.Left + 5, ok.Top + 5);
    pump();
    EXPECT_FALSE(about.IsOpen());
    click("Switch2");
    EXPECT_EQ(AutomationLog.size(), 1u);
}

}  // namespace
}  // namespace edtest
