// The control surface: the twenty knobs with their value boxes, the slope and
// EQ-type selector lamps, the seven micro switches, the dual build's channel
// mode selector and RESET. Every change it sends it shows at once (knob, value
// box, lamp, switch, chart), whether or not the host echoes it; a later value
// from the host still wins through UpdateControls. Each drag, wheel burst and
// click is one gesture for the host.
#pragma once

#include <cstdint>

#include "editor/CompareSets.h"
#include "editor/EditGesture.h"
#include "editor/ResponseDisplay.h"
#include "effect/EditorView.h"
#include "model/SelectedBuild.h"
#include "platform/gui/Dial.h"
#include "platform/gui/Form.h"
#include "platform/gui/ImageControl.h"
#include "platform/gui/Label.h"

namespace orvel {
inline namespace ORVEL_BUILD_NAMESPACE {

class ControlSurface {
public:
    static constexpr int N = Build::NumParams;

    ControlSurface(EffectLink& effect, CompareSets& sets, ResponseDisplay& display)
        : Sets(sets), Display(display), Gesture(effect) {}

    // Finds the knobs, value boxes, lamps and switches on the form; lights the first lamps.
    void Attach(const gui::Form& form);
    // Knobs at 0, linked channels.
    void FormCreate();

    // Shows what changed between the snapshot and the active set, and makes them equal.
    void UpdateControls();
    void UpdateKnob(int i, float v);
    void UpdateEditBox(uint16_t i, float v);
    void UpdateButton(int i);
    // The knobs as the snapshot says, every lamp and switch as the active set says,
    // and its curves; after A|B.
    void ShowActiveSet();

    void KnobControlChange(gui::Dial& sender);
    // Sends a value typed for knob t (normalised) as a turn of the knob to it would,
    // and shows it on the knob and its value box.
    void SendTypedValue(int t, float v);
    void ControlMouseDown(gui::Dial& sender, gui::MouseButton button, gui::ShiftState shift, int x, int y);
    void LowSlopeClick(gui::Control& sender);
    void HighSlopeClick(gui::Control& sender);
    void EQTypeClick(gui::Control& sender);
    void SwitchClick(gui::Control& sender);
    void ParameterClick(gui::Control& sender);
    void ResetClick(gui::Control& sender);
    // Notches of the wheel over knob t or its value box (positive: up): a hundredth of
    // the travel each, a thousandth with Shift; a burst is one gesture.
    void KnobWheel(int t, gui::ShiftState shift, int notches);

    // Ends the open gesture (another one begins, or the window goes).
    void EndGesture() { Gesture.End(); }
    // Ends a wheel burst after its pause.
    void Tick(EditGesture::Clock::time_point now) { Gesture.Tick(now); }
    // A wheel burst ends after this long without a notch.
    static constexpr std::chrono::milliseconds WheelPause{300};

    int Mode() const { return ChannelMode; }
    gui::Dial& Knob(int t) const { return *DIBDial[t]; }
    gui::Label& ValueBox(int t) const { return *Label[t]; }
    // Whether knob t's value box shows a shelf's slope (a shelf band's quality).
    bool ShowsShelf(int t) const;
    float ShownKnobValue(int t) const { return KnobValues[t]; }

private:
    void Send(int index, float value) { Gesture.Send(index, value); }
    // A click's change: one gesture of its own, taken as the effect's value and shown.
    void Click(int index, float value);

    // Gives the dial a travel of 100 positions, or 1000 for fine moves, at the same value.
    static void SetTravel(gui::Dial& dial, bool fine);
    // Knob t's new value v into the active set, sent and shown on the chart.
    void SetKnob(int t, float v);

    CompareSets& Sets;
    ResponseDisplay& Display;
    float KnobValues[ChannelBlockSize] = {};
    uint8_t ChannelMode = 0;  // dual build: 0 linked, 1 left, 2 right, 3 both
    bool Updating = false;
    EditGesture Gesture;
    int WheelKnob = -1;  // the knob of the wheel burst in progress

    gui::Dial* DIBDial[ChannelBlockSize] = {};
    gui::Label* Label[ChannelBlockSize] = {};
    gui::ImageControl* Parameter[4] = {};  // dual build only
    gui::ImageControl* LowSlope[5] = {};
    gui::ImageControl* HighSlope[5] = {};
    gui::ImageControl* EQType[4] = {};
    gui::ImageControl* Switch[7] = {};
};

}  // namespace ORVEL_BUILD_NAMESPACE
}  // namespace orvel
