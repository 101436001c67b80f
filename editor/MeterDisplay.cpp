// The output level bars and the peak-hold label.
#include "editor/PanelLayout.h"
#include "editor/uEditor.h"

namespace orvel {

void TPluginEditorWindow::UpdateMeter() {
    const unsigned changed = Meters.UpdateMeter();
    gui::ImageControl* covers[2] = {Meter_L, Meter_R};
    for (int c = 0; c < Build::NumChannels; ++c)
        if (changed & (1u << c))
            covers[c]->SetHeight(
                PxSpan(panel::MeterL.Top, LevelMeters<Build>::CoverHeight(Meters.MeterBar[c])));
    MeterLabel->SetCaption(Meters.Caption());
}

void TPluginEditorWindow::ShowLevels(const float* levels) {
    for (int c = 0; c < Build::NumChannels; ++c) Meters.OutputLevel[c] = levels[c];
    UpdateMeter();
}

void TPluginEditorWindow::MeterLabelClick(gui::Control&) { Meters.MeterLabelClick(); }

}  // namespace orvel
