// The editor window: the form, its native window and the parts that make up
// the panel (control surface, A/B compare, response display, meters, links and
// size menu), composed here and created from the control table. Lives from the
// adaptor's open to its close.
#pragma once

#include <cstdint>
#include <memory>

#include "editor/CompareSets.h"
#include "editor/ControlSurface.h"
#include "editor/Links.h"
#include "editor/MeterDisplay.h"
#include "editor/ResponseDisplay.h"
#include "editor/SizeMenu.h"
#include "editor/ValueEntry.h"
#include "effect/EditorView.h"
#include "model/SelectedBuild.h"
#include "platform/gui/Form.h"
#include "platform/os/NativeWindow.h"

namespace orvel {
inline namespace ORVEL_BUILD_NAMESPACE {

class TPluginEditorWindow final : public EditorView, private os::WindowListener {
public:
    static constexpr int N = Build::NumParams;

    // Creates the form and its controls (FormCreate runs here) drawn at `scale`
    // percent (100, 150 or 200), then the native window as a child of parent;
    // Created() tells whether the latter worked.
    TPluginEditorWindow(void* parent, EffectLink& effect,
                        const WindowFactory& factory = os::CreateNativeWindow, int scale = 100);
    ~TPluginEditorWindow() override;
    TPluginEditorWindow(const TPluginEditorWindow&) = delete;
    TPluginEditorWindow& operator=(const TPluginEditorWindow&) = delete;

    bool Created() const { return window != nullptr; }
    os::NativeWindow* NativeWindow() const { return window.get(); }
    gui::Form& PluginEditorWindow() { return form; }
    // Shows what changed and handles the window's pending input; never blocks.
    void Idle();

    void showParameters() override;
    void idle(bool parametersChanged) override;
    bool key(const os::KeyEvent& event) override;
    // Takes the output levels of the audio channels and shows them.
    void ShowLevels(const float* levels) { Meters.ShowLevels(levels); }

    // Every part to its state at creation: the chart first, then A/B, knobs and meters.
    void FormCreate();
    void FormPaint();
    void UpdateControls() { Surface.UpdateControls(); }

    // The parts.
    ControlSurface& ControlPart() { return Surface; }
    CompareSets& ComparePart() { return Sets; }
    ResponseDisplay& DisplayPart() { return Response; }
    MeterDisplay& MeterPart() { return Meters; }
    PanelLinks& LinkPart() { return Links; }
    SizeMenu& SizePart() { return Size; }
    ValueEntry& EntryPart() { return Entry; }

    // What the window holds, for tests.
    int Scale() const { return ScalePercent; }
    int32_t Program() const { return ProgramIndex; }
    const float* Snapshot() const { return Sets.Snapshot(); }
    const float* Values(int set) const { return Sets.Values(set); }
    int ActiveSetIndex() const { return Sets.ActiveSetIndex(); }
    int Mode() const { return Surface.Mode(); }
    float ShownKnobValue(int t) const { return Surface.ShownKnobValue(t); }
    const ResponseCurves<Build>& Responses() const { return Response.Responses(); }
    const LevelMeters<Build>& LevelState() const { return Meters.LevelState(); }
    // The opener, settings and information box the links use; tests put their own here.
    LinkServices& Services() { return Links.Services(); }

private:
    void CreateControls();
    void mouse(const os::MouseEvent& event) override;
    // Shows what changed; the window holds the keyboard focus while a field or menu is open.
    void Show();

    const int ScalePercent;
    EffectLink& Effect;
    int32_t ProgramIndex = 0;
    gui::Form form;
    std::unique_ptr<os::NativeWindow> window;

    CompareSets Sets;
    ResponseDisplay Response;
    ControlSurface Surface;
    MeterDisplay Meters;
    PanelLinks Links;
    SizeMenu Size;
    ValueEntry Entry;
    bool KeyDownUsed = false;  // the last key press was taken: so is its release
};

}  // namespace ORVEL_BUILD_NAMESPACE
}  // namespace orvel
