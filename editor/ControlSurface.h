// The control surface: the twenty knobs with their value boxes, the slope and
// EQ-type selector lamps, the seven micro switches, the dual build's channel
// mode selector and RESET. Knob turns change the active set and the chart at
// once and are sent; lamps and switches only send, and show the change when it
// comes back through UpdateControls.
#pragma once

#include <cstdint>

#include "editor/CompareSets.h"
#include "editor/ResponseDisplay.h"
#include "effect/EditorView.h"
#include "model/SelectedBuild.h"
#include "platform/gui/Dial.h"
#include "platform/gui/Form.h"
#include "platform/gui/ImageControl.h"
#include "platform/gui/Label.h"

namespace orvel {

class ControlSurface {
public:
    static constexpr int N = Build::NumParams;

    ControlSurface(EffectLink& effect, CompareSets& sets, ResponseDisplay& display)
        : Effect(effect), Sets(sets), Display(display) {}

    // Finds the knobs, value boxes, lamps and switches on the form; lights the first lamps.
    void Attach(const gui::Form& form);
    // Knobs at 0, linked channels.
    void FormCreate();

    // Shows what changed between the snapshot and the active set, and makes them equal.
    void UpdateControls();
    void UpdateKnob(int i, float v);
    void UpdateEditBox(uint16_t i, float v);
    void UpdateButton(int i);
    // Every lamp and switch as the active set says, and its curves; after A|B.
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

    int Mode() const { return ChannelMode; }
    gui::Dial& Knob(int t) const { return *DIBDial[t]; }
    gui::Label& ValueBox(int t) const { return *Label[t]; }
    // Whether knob t's value box shows a shelf's slope (a shelf band's quality).
    bool ShowsShelf(int t) const;
    float ShownKnobValue(int t) const { return KnobValues[t]; }

private:
    void Send(int index, float value) { Effect.automate(index, value); }
    // Knob t's new value v into the active set, sent and shown on the chart.
    void SetKnob(int t, float v);

    EffectLink& Effect;
    CompareSets& Sets;
    ResponseDisplay& Display;
    float KnobValues[ChannelBlockSize] = {};
    uint8_t ChannelMode = 0;  // dual build: 0 linked, 1 left, 2 right, 3 both
    bool Updating = false;

    gui::Dial* DIBDial[ChannelBlockSize] = {};
    gui::Label* Label[ChannelBlockSize] = {};
    gui::ImageControl* Parameter[4] = {};  // dual build only
    gui::ImageControl* LowSlope[5] = {};
    gui::ImageControl* HighSlope[5] = {};
    gui::ImageControl* EQType[4] = {};
    gui::ImageControl* Switch[7] = {};
};

}  // namespace orvel
