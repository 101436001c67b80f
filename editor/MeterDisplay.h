// The output level meters: the black covers over the lit bars, resized where a
// bar's height changed, and the peak-hold label that a click resets.
#pragma once

#include "editor/PanelControls.h"
#include "editor/meters/LevelMeters.h"
#include "model/SelectedBuild.h"
#include "platform/gui/Form.h"
#include "platform/gui/ImageControl.h"
#include "platform/gui/Label.h"

namespace orvel {
inline namespace ORVEL_BUILD_NAMESPACE {

class MeterDisplay {
public:
    explicit MeterDisplay(PanelScale scale) : Scale(scale) {}

    // Finds the covers and the label on the form.
    void Attach(const gui::Form& form);
    // No level, no hold.
    void FormCreate() { Meters = LevelMeters<Build>(); }

    // Takes the output levels of the audio channels and shows them.
    void ShowLevels(const float* levels);
    void UpdateMeter();
    void MeterLabelClick(gui::Control& sender);

    const LevelMeters<Build>& LevelState() const { return Meters; }

private:
    const PanelScale Scale;
    LevelMeters<Build> Meters;
    gui::ImageControl* Meter_L = nullptr;
    gui::ImageControl* Meter_R = nullptr;  // dual and stereo builds
    gui::Label* MeterLabel = nullptr;
};

}  // namespace ORVEL_BUILD_NAMESPACE
}  // namespace orvel
