// A/B compare: the editor's copy of the effect's values (PluginSnapshot), the two
// comparison sets A and B of which the active one follows the effect, and the
// A|B, COPY and RECALL switches. What it changes it sends to the effect.
#pragma once

#include <cstdint>
#include <functional>

#include "effect/EditorView.h"
#include "model/SelectedBuild.h"
#include "platform/gui/Form.h"
#include "platform/gui/ImageControl.h"

namespace orvel {
inline namespace ORVEL_BUILD_NAMESPACE {

class CompareSets {
public:
    static constexpr int N = Build::NumParams;

    // `program` is the effect's current program as the window last copied it.
    CompareSets(EffectLink& effect, const int32_t& program) : Effect(effect), ProgramIndex(program) {}

    // Finds the A|B switch on the form.
    void Attach(const gui::Form& form);
    // A is active; B holds the first factory program.
    void FormCreate();

    float* Active() { return CompareSet[ActiveSet]; }
    const float* Active() const { return CompareSet[ActiveSet]; }
    const float* Values(int set) const { return CompareSet[set]; }
    int ActiveSetIndex() const { return ActiveSet; }
    float* Snapshot() { return PluginSnapshot; }
    const float* Snapshot() const { return PluginSnapshot; }

    // A|B: the other set becomes active and is sent to the effect (one gesture for
    // each parameter) and taken as its values; then OnSetChanged.
    void ABcompareClick(gui::Control& sender);
    // COPY: the active set is copied into the other.
    void AisBClick(gui::Control& sender);
    // RECALL: the current program's factory values are sent to the effect (one
    // gesture for each parameter) and taken as the snapshot; the active set is
    // marked stale so that UpdateControls shows everything anew; then OnRecalled.
    void RecallSwitchClick(gui::Control& sender);

    // After A|B: the controls and the chart show the newly active set.
    std::function<void()> OnSetChanged;
    // After RECALL: the controls and the chart show the recalled values.
    std::function<void()> OnRecalled;

private:
    EffectLink& Effect;
    const int32_t& ProgramIndex;
    float PluginSnapshot[N] = {};
    float CompareSet[2][N] = {};
    uint8_t ActiveSet = 0;
    gui::ImageControl* ABcompare = nullptr;
};

}  // namespace ORVEL_BUILD_NAMESPACE
}  // namespace orvel
