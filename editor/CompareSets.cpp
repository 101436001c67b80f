/*
 * Handles the A|B, COPY and RECALL switches. Each changed value is sent to the effect as its own
 * gesture and written into PluginSnapshot, and the owner is then told through OnSetChanged or
 * OnRecalled.
 */
#include "editor/CompareSets.h"

#include <cstring>

#include "editor/EditGesture.h"
#include "editor/PanelControls.h"
#include "model/FactoryPrograms.h"

namespace orvel {
inline namespace ORVEL_BUILD_NAMESPACE {

void CompareSets::Attach(const gui::Form& form) {
    ABcompare = &FindControl<gui::ImageControl>(form, "ABcompare");
}

void CompareSets::FormCreate() {
    ActiveSet = 0;
    for (int i = 0; i < N; ++i) CompareSet[1][i] = config::FactoryValue<Build>(0, i);
}

void CompareSets::ABcompareClick(gui::Control&) {
    // The lamp's opacity is the state: lit means B is active, so a click on a lit lamp returns to
    // A.
    if (ABcompare->Opacity() == 255) {
        ABcompare->SetOpacity(0);
        ActiveSet = 0;
    } else {
        ABcompare->SetOpacity(255);
        ActiveSet = 1;
    }
    for (int i = 0; i < N; ++i) {
        SendAlone(Effect, i, Active()[i]);
        PluginSnapshot[i] = Active()[i];
    }
    if (OnSetChanged) OnSetChanged();
}

void CompareSets::AisBClick(gui::Control&) {
    // Overwrites the whole other set; nothing is sent, because the active set is unchanged.
    std::memcpy(CompareSet[1 - ActiveSet], CompareSet[ActiveSet], sizeof CompareSet[0]);
}

void CompareSets::RecallSwitchClick(gui::Control&) {
    // An out-of-range program number falls back to the first factory program.
    const int program = ProgramIndex >= 0 && ProgramIndex < Build::NumPrograms ? ProgramIndex : 0;
    for (int i = 0; i < N; ++i) {
        const float v = config::FactoryValue<Build>(program, i);
        PluginSnapshot[i] = v;
        Active()[i] = 2.0f;  // outside 0..1: the next UpdateControls refreshes everything
        SendAlone(Effect, i, v);
    }
    if (OnRecalled) OnRecalled();
}

}  // namespace ORVEL_BUILD_NAMESPACE
}  // namespace orvel
