/*
 * Connects the LevelMeters state to the meter covers and the peak label on the form. Attach must
 * run after the controls exist, because FindControl throws otherwise, and before any update.
 */
#include "editor/MeterDisplay.h"

#include "editor/PanelLayout.h"

namespace orvel {
inline namespace ORVEL_BUILD_NAMESPACE {

void MeterDisplay::Attach(const gui::Form& form) {
    Meter_L = &FindControl<gui::ImageControl>(form, "Meter_L");
    if constexpr (Build::NumChannels == 2) Meter_R = &FindControl<gui::ImageControl>(form, "Meter_R");
    MeterLabel = &FindControl<gui::Label>(form, "MeterLabel");
    MeterLabel->SetCaption("Label0");
}

void MeterDisplay::UpdateMeter() {
    // The result is a bitmask with bit c set for channel c; only covers whose bit is set are
    // resized.
    const unsigned changed = Meters.UpdateMeter();
    gui::ImageControl* covers[2] = {Meter_L, Meter_R};
    for (int c = 0; c < Build::NumChannels; ++c)
        if (changed & (1u << c))
            covers[c]->SetHeight(
                Scale.PxSpan(panel::MeterL.Top, LevelMeters<Build>::CoverHeight(Meters.MeterBar[c])));
    MeterLabel->SetCaption(Meters.Caption());
}

void MeterDisplay::ShowLevels(const float* levels) {
    // levels must hold at least Build::NumChannels values.
    for (int c = 0; c < Build::NumChannels; ++c) Meters.OutputLevel[c] = levels[c];
    UpdateMeter();
}

void MeterDisplay::MeterLabelClick(gui::Control&) { Meters.MeterLabelClick(); }

}  // namespace ORVEL_BUILD_NAMESPACE
}  // namespace orvel
