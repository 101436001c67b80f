/*
 * Turns knob, wheel, typed, lamp and switch input into parameter changes. Each path writes the
 * active compare set and the snapshot, sends through the EditGesture and asks the ResponseDisplay
 * to redraw. UpdateControls goes the other way: it compares the snapshot with the cached knob
 * values and the active set, and refreshes only what differs. Updating is raised around moves made
 * by code, so that KnobControlChange sends nothing while it is set.
 */
#include "editor/ControlSurface.h"

#include <algorithm>
#include <string>

#include "editor/PanelControls.h"
#include "model/ParamDisplay.h"
#include "model/ParamInfo.h"

namespace orvel {
inline namespace ORVEL_BUILD_NAMESPACE {
namespace {

// Compile-time, so the channel-mode code is removed from builds with one channel set.
constexpr bool Dual = TwoChannelSets<Build>;
// A knob's Tag is its channel parameter; in the dual build it sets the left
// parameter, the right one, or both.
constexpr int Left(int k) { return ChannelIndex<Build>(0, k); }
// The right parameter; the builds with one channel set never ask for it.
[[maybe_unused]] constexpr int Right(int k) { return ChannelIndex<Build>(Build::ChannelSets - 1, k); }

// Clamps to 0..1, e.g. 1.2 gives 1 and -0.1 gives 0.
float Limit(float v) { return v > 1.0f ? 1.0f : v < 0.0f ? 0.0f : v; }

// Position / Max as a normalised value.
float KnobValue(const gui::Dial& dial) {
    // Position 37 with Max 100 gives 0.37. A Max of 0 yields 0 instead of dividing by zero.
    return dial.Max() > 0 ? static_cast<float>(static_cast<long double>(dial.Position()) / dial.Max()) : 0.0f;
}

}  // namespace

void ControlSurface::Attach(const gui::Form& form) {
    auto lamp = [&](const std::string& name) { return &FindControl<gui::ImageControl>(form, name); };
    for (int t = 0; t < ChannelBlockSize; ++t) {
        DIBDial[t] = &FindControl<gui::Dial>(form, "DIBDial" + std::to_string(t));
        DIBDial[t]->OnMouseDown = [this](gui::Control& sender, gui::MouseButton button, gui::ShiftState shift,
                                         int x, int y) {
            ControlMouseDown(static_cast<gui::Dial&>(sender), button, shift, x, y);
        };
        // The release ends the drag's gesture.
        DIBDial[t]->OnMouseUp = [this](gui::Control&, gui::MouseButton, gui::ShiftState, int, int) {
            Gesture.End();
        };
        // t is captured, so the wheel over the knob and over its value box both reach knob t.
        const auto wheel = [this, t](gui::Control&, gui::ShiftState shift, int, int, int notches) {
            KnobWheel(t, shift, notches);
        };
        DIBDial[t]->OnMouseWheel = wheel;
        Label[t] = &FindControl<gui::Label>(form, "Label" + std::to_string(t));
        Label[t]->OnMouseWheel = wheel;
    }
    if constexpr (Dual) {
        for (int k = 0; k < 4; ++k) Parameter[k] = lamp("Parameter" + std::to_string(k));
        // Lights the first mode lamp, matching ChannelMode 0 from FormCreate.
        Parameter[0]->SetOpacity(255);
    }
    for (int k = 0; k < 5; ++k) {
        LowSlope[k] = lamp("LowSlope" + std::to_string(k));
        HighSlope[k] = lamp("HighSlope" + std::to_string(k));
    }
    LowSlope[4]->SetOpacity(255);
    HighSlope[4]->SetOpacity(255);
    for (int k = 0; k < 4; ++k) EQType[k] = lamp("EQType" + std::to_string(k));
    EQType[3]->SetOpacity(255);
    for (int k = 0; k < 7; ++k) Switch[k] = lamp("Switch" + std::to_string(k));
}

void ControlSurface::FormCreate() {
    for (int i = 0; i < ChannelBlockSize; ++i) {
        KnobValues[i] = 0.0f;
        // Captions show the value 0 and the cached values are 0, so the first UpdateControls
        // redraws only knobs whose snapshot differs.
        UpdateEditBox(static_cast<uint16_t>(i), 0.0f);
    }
    ChannelMode = 0;
    Updating = false;
}

void ControlSurface::UpdateKnob(int i, float v) {
    Updating = true;
    if (i >= 0 && i < ChannelBlockSize)
        DIBDial[i]->SetPosition(RoundEven(static_cast<double>(v) * DIBDial[i]->Max()));
    Updating = false;
}

bool ControlSurface::ShowsShelf(int t) const {
    return ShowsShelfSlope(t, Sets.Active()[SharedIndex<Build>(LowShelv)],
                           Sets.Active()[SharedIndex<Build>(HighShelv)]);
}

void ControlSurface::UpdateEditBox(uint16_t i, float v) {
    if (i >= ChannelBlockSize) return;
    // Holds the five characters FormatFive writes plus the terminator.
    char text[6];
    FormatFive(PhysicalValue(i, v, ShowsShelf(i)), text);
    // A separator left as the fifth character is blanked, so the caption never ends in a point or
    // comma.
    if (text[4] == '.' || text[4] == ',') text[4] = ' ';
    Label[i]->SetCaption(text);
}

void ControlSurface::UpdateButton(int i) {
    const ParamSlot slot = DecodeIndex<Build>(i);
    // Only shared parameters have lamps or switches; channel parameters return here.
    if (slot.kind != ParamSlot::Shared) return;
    // Clamped, so the step functions always receive a value in 0..1.
    const float u = Limit(Sets.Active()[i]);
    const int s = slot.param;
    switch (SharedParams[s].kind) {
    // u 0.7 rounds to 1 and lights the switch; 0.5 rounds to 0 and darkens it.
    case SharedKind::Switch: Switch[s]->SetOpacity(RoundEven(u) * 255); break;
    case SharedKind::Slope: {
        gui::ImageControl** row = s == orvel::LowSlope ? LowSlope : HighSlope;
        // All lamps of the row are darkened first, so only the one for the current step stays lit.
        for (int k = 0; k < SlopeSteps; ++k) row[k]->SetOpacity(0);
        row[SlopeStep(u)]->SetOpacity(255);
        break;
    }
    case SharedKind::Type:
        for (int k = 0; k < TypeSteps; ++k) this->EQType[k]->SetOpacity(0);
        this->EQType[TypeStep(u)]->SetOpacity(255);
        break;
    case SharedKind::Reserved: break;
    }
}

void ControlSurface::UpdateControls() {
    const float* PluginSnapshot = Sets.Snapshot();
    for (int i = 0; i < ChannelBlockSize; ++i) {
        float s = PluginSnapshot[Left(i)];
        if constexpr (Dual) {
            if (ChannelMode == 1)
                s = PluginSnapshot[Left(i)];
            else if (ChannelMode == 2)
                s = PluginSnapshot[Right(i)];
            else
                s = (PluginSnapshot[Left(i)] + PluginSnapshot[Right(i)]) / 2;
        }
        // Exact comparison, so an unchanged value redraws nothing.
        if (s != KnobValues[i]) {
            KnobValues[i] = s;
            UpdateKnob(i, s);
            UpdateEditBox(static_cast<uint16_t>(i), s);
        }
    }
    float* a = Sets.Active();
    for (int i = 0; i < N; ++i) {
        // RECALL's stale marker 2.0 differs from every snapshot value, so every parameter is
        // refreshed.
        if (a[i] == PluginSnapshot[i]) continue;
        a[i] = PluginSnapshot[i];
        Display.FlagResponseUpdate(i);
        UpdateButton(i);
        // The shelf switches change what the shelf bands' quality boxes mean, so those boxes are
        // redrawn with their cached values.
        if (i == SharedIndex<Build>(LowShelv))
            UpdateEditBox(BandQ(LowShelfBand), KnobValues[BandQ(LowShelfBand)]);
        if (i == SharedIndex<Build>(HighShelv))
            UpdateEditBox(BandQ(HighShelfBand), KnobValues[BandQ(HighShelfBand)]);
    }
    // One redraw after all changed parameters have been flagged.
    Display.UpdateResponse();
}

void ControlSurface::KnobControlChange(gui::Dial& sender) {
    if (Updating) return;
    const int t = sender.Tag;
    if (t < 0 || t >= ChannelBlockSize) return;
    SetKnob(t, KnobValue(sender));
}

void ControlSurface::SendTypedValue(int t, float v) {
    if (t < 0 || t >= ChannelBlockSize) return;
    // Ending before and after keeps the typed value out of any open drag or wheel burst.
    Gesture.End();  // a typed value is a gesture of its own
    UpdateKnob(t, v);
    SetKnob(t, v);
    Gesture.End();
    KnobValues[t] = v;  // shown now: a later host value differs from it and shows
}

void ControlSurface::SetKnob(int t, float v) {
    float* a = Sets.Active();
    const int l = Left(t);
    int send[2] = {l, -1};
    if constexpr (Dual) {
        const int r = Right(t);
        switch (ChannelMode) {
        case 0: {
            // Linked mode keeps the channels' offset: left 0.7, right 0.5 and v 0.4 give d 0.1, so
            // 0.5 and 0.3. Near 0 or 1 the clamping shrinks the offset.
            const float d = (a[l] - a[r]) / 2;
            a[l] = Limit(v + d);
            a[r] = Limit(v - d);
            send[1] = r;
            break;
        }
        case 1: a[l] = v; break;
        // Right only: the right parameter is also the only one sent.
        case 2:
            a[r] = v;
            send[0] = r;
            break;
        // Mode 3 sets both channels to the same value.
        default:
            a[l] = v;
            a[r] = v;
            send[1] = r;
            break;
        }
    } else {
        a[l] = v;
    }
    UpdateEditBox(static_cast<uint16_t>(t), v);
    for (int i : send) {
        if (i < 0) continue;
        Send(i, a[i]);
        // Written to the snapshot too, so the active-set loop of UpdateControls finds nothing to
        // revert.
        Sets.Snapshot()[i] = a[i];
        Display.FlagResponseUpdate(i);
    }
    // The output gain needs only the display refresh; every other knob changes the response
    // curves.
    if (t == GainOut)
        Display.UpdateDisplay();
    else
        Display.UpdateResponse();
}

void ControlSurface::SetTravel(gui::Dial& dial, bool fine) {
    const int max = fine ? 1000 : 100;
    if (dial.Max() == max) return;
    const float f = KnobValue(dial);
    // The order keeps the position within the Max in force at each step. Fine at 0.456: Max
    // becomes 1000, then the position becomes 456. Coarse: the position 46 is set while Max is
    // still 1000, then Max becomes 100.
    if (fine) {
        dial.SetMax(max);
        dial.SetPosition(RoundEven(static_cast<double>(f) * max));
    } else {
        dial.SetPosition(RoundEven(static_cast<double>(f) * max));
        dial.SetMax(max);
    }
}

void ControlSurface::ControlMouseDown(gui::Dial& sender, gui::MouseButton, gui::ShiftState shift, int, int) {
    // Ctrl centres the knob: Max 100 gives position 50.
    if (shift & gui::ssCtrl) sender.SetPosition(RoundEven(sender.Max() * 0.5));
    // Disabled and flagged as Updating while the travel changes, so the repositioning is not sent
    // as a user change.
    sender.Enabled = false;
    Updating = true;
    SetTravel(sender, (shift & gui::ssShift) != 0);
    sender.Enabled = true;
    Updating = false;
}

void ControlSurface::KnobWheel(int t, gui::ShiftState shift, int notches) {
    if (t < 0 || t >= ChannelBlockSize || notches == 0) return;
    gui::Dial& dial = *DIBDial[t];
    // The wheel is ignored while the knob is being dragged.
    if (dial.Dragging()) return;
    if (WheelKnob != t) Gesture.End();  // a burst on another knob is another gesture
    Updating = true;
    SetTravel(dial, (shift & gui::ssShift) != 0);
    Updating = false;
    const int before = dial.Position();
    // Computed in long long and clamped to 0..Max: position 98 with 5 notches and Max 100 gives
    // 100.
    const long long target = static_cast<long long>(before) + notches;
    const int position = static_cast<int>(std::clamp<long long>(target, 0, dial.Max()));
    if (position == before) return;  // at the end of the travel: nothing to send
    WheelKnob = t;
    // Updating is already cleared, so KnobControlChange does not ignore this move.
    dial.SetPosition(position);
    // Each notch pushes the end of the gesture WheelPause past now; Tick ends it once that time
    // has passed.
    Gesture.EndAt(EditGesture::Clock::now() + WheelPause);
}

void ControlSurface::Click(int index, float value) {
    Gesture.End();
    Send(index, value);
    Gesture.End();
    // The snapshot now differs from the active set, so UpdateControls lights the matching lamp or
    // switch and flags the chart.
    Sets.Snapshot()[index] = value;
    UpdateControls();
}

void ControlSurface::LowSlopeClick(gui::Control& sender) {
    Click(SharedIndex<Build>(orvel::LowSlope), StepValue(sender.Tag, SlopeSteps));
}

void ControlSurface::HighSlopeClick(gui::Control& sender) {
    Click(SharedIndex<Build>(orvel::HighSlope), StepValue(sender.Tag, SlopeSteps));
}

void ControlSurface::EQTypeClick(gui::Control& sender) {
    Click(SharedIndex<Build>(orvel::EQType), StepValue(sender.Tag, TypeSteps));
}

void ControlSurface::SwitchClick(gui::Control& sender) {
    const int tag = sender.Tag;
    // A switch's Tag is a parameter index.
    if (tag < 0 || tag >= N) return;
    // Toggles: 0.3 gives 1 - 0.3 = 0.7, which rounds to 1; 0.5 rounds to 0.
    Click(tag, static_cast<float>(RoundEven(1.0 - Sets.Active()[tag])));
}

void ControlSurface::ParameterClick(gui::Control& sender) {
    if constexpr (Dual) {
        // Only the four mode lamps' tags 0..3 are accepted.
        if (sender.Tag < 0 || sender.Tag > 3) return;
        ChannelMode = static_cast<uint8_t>(sender.Tag);
        for (gui::ImageControl* lamp : Parameter) lamp->SetOpacity(0);
        Parameter[sender.Tag]->SetOpacity(255);
        UpdateControls();
    }
}

void ControlSurface::ShowActiveSet() {
    UpdateControls();
    // After A|B the snapshot already equals the active set, so UpdateControls finds no change
    // there; the lamps, switches and curves are therefore redrawn explicitly.
    for (int i = 0; i < N; ++i) UpdateButton(i);
    Display.RefreshResponses();
}

void ControlSurface::ResetClick(gui::Control&) {
    // One gesture for each parameter it changes.
    const auto reset = [this](int index, float value) {
        Gesture.End();
        Send(index, value);
        Gesture.End();
        Sets.Snapshot()[index] = value;
    };
    // Every channel set's band gains go to 0.5, and the band switches and both slopes go to 0; all
    // other parameters are left as they are.
    for (int set = 0; set < Build::ChannelSets; ++set)
        for (int b = 0; b < NumBands; ++b) reset(ChannelIndex<Build>(set, BandGain(b)), 0.5f);
    for (int b = 0; b < NumBands; ++b) reset(SharedIndex<Build>(BandSwitch(b)), 0.0f);
    reset(SharedIndex<Build>(orvel::LowSlope), 0.0f);
    reset(SharedIndex<Build>(orvel::HighSlope), 0.0f);
    // Shows everything just written to the snapshot.
    UpdateControls();
}

}  // namespace ORVEL_BUILD_NAMESPACE
}  // namespace orvel
