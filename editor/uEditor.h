// The editor window: the panel's controls, the editor's copies of the
// parameters, and the handlers of the knobs, lamps, switches, response chart,
// meters and links. Lives from the adaptor's open to its close.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "editor/LinkServices.h"
#include "editor/ResponseChartStyle.h"
#include "editor/meters/LevelMeters.h"
#include "editor/response/ResponseCurves.h"
#include "effect/EditorView.h"
#include "model/SelectedBuild.h"
#include "platform/gui/Chart.h"
#include "platform/gui/Dial.h"
#include "platform/gui/Form.h"
#include "platform/gui/ImageControl.h"
#include "platform/gui/Label.h"
#include "platform/gui/PopupMenu.h"
#include "platform/os/NativeWindow.h"

namespace orvel {

class AboutPanel;
class ChartCaption;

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
    // Takes the output levels of the audio channels and shows them.
    void ShowLevels(const float* levels);

    // What the window holds, for tests.
    int Scale() const { return ScalePercent; }
    int32_t Program() const { return ProgramIndex; }
    const float* Snapshot() const { return PluginSnapshot; }
    const float* Values(int set) const { return CompareSet[set]; }
    int ActiveSetIndex() const { return ActiveSet; }
    int Mode() const { return ChannelMode; }
    float ShownKnobValue(int t) const { return KnobValues[t]; }
    const ResponseCurves<Build>& Responses() const { return Response; }
    const LevelMeters<Build>& LevelState() const { return Meters; }
    // The opener, settings and information box the links use; tests put their own here.
    LinkServices& Services() { return Links; }

    // Control surface.
    void FormCreate();
    void FormPaint();
    void UpdateControls();
    void UpdateKnob(int i, float v);
    void UpdateEditBox(uint16_t i, float v);
    void UpdateButton(int i);
    void KnobControlChange(gui::Dial& sender);
    void ControlMouseDown(gui::Dial& sender, gui::MouseButton button, gui::ShiftState shift, int x, int y);
    void LowSlopeClick(gui::Control& sender);
    void HighSlopeClick(gui::Control& sender);
    void EQTypeClick(gui::Control& sender);
    void SwitchClick(gui::Control& sender);
    void ParameterClick(gui::Control& sender);
    void ABcompareClick(gui::Control& sender);
    void AisBClick(gui::Control& sender);
    void RecallSwitchClick(gui::Control& sender);
    void ResetClick(gui::Control& sender);

    // Response curves and chart.
    void CalculateResponse(int curve);
    void FlagResponseUpdate(int index);
    void UpdateResponse();
    void RefreshResponses();
    void UpdateDisplay();
    void ResetResponse();
    void Chart1Zoom(gui::Control& sender);
    void AutoScaleClick(gui::Control& sender);

    // Level meters.
    void UpdateMeter();
    void MeterLabelClick(gui::Control& sender);

    // Links and information.
    void LogoClick(gui::Control& sender);
    void UsersManualClick(gui::Control& sender);
    void AboutClick(gui::Control& sender);

    // Size menu (SizeMenu.cpp): opened by a right-click on the background; a
    // chosen size is stored and, where the host takes it, applied to the window.
    void SizeMenuPopup(int x, int y);
    void SizeChosen(int percent);

private:
    float* Active() { return CompareSet[ActiveSet]; }
    void Send(int index, float value);
    void CreateControls();
    void CreateSizeMenu();
    // Shows a short text (lines separated by CR) in the system's box, else the drawn panel.
    void Inform(const char* caption, const std::string& text);
    void SetUpChart();
    void mouse(const os::MouseEvent& event) override;
    void Show();
    // A position or length of the 100 % panel at the editor's size.
    int Px(int length) const;
    // The length from start to start + length of the 100 % panel, at the editor's size.
    int PxSpan(int start, int length) const { return Px(start + length) - Px(start); }

    const int ScalePercent;
    EffectLink& Effect;
    int32_t ProgramIndex = 0;
    float PluginSnapshot[N] = {};
    float CompareSet[2][N] = {};
    uint8_t ActiveSet = 0;
    float KnobValues[ChannelBlockSize] = {};
    uint8_t ChannelMode = 0;  // dual build: 0 linked, 1 left, 2 right, 3 both
    bool Updating = false;
    ResponseCurves<Build> Response;
    LevelMeters<Build> Meters;
    LinkServices Links;

    // Controls, named as on the panel.
    gui::ImageControl* Baggrund = nullptr;
    gui::Dial* DIBDial[ChannelBlockSize] = {};
    gui::Label* Label[ChannelBlockSize] = {};
    gui::ImageControl* Parameter[4] = {};  // dual build only
    gui::ImageControl* LowSlope[5] = {};
    gui::ImageControl* HighSlope[5] = {};
    gui::ImageControl* EQType[4] = {};
    gui::ImageControl* Switch[7] = {};
    gui::ImageControl* Reset = nullptr;
    gui::ImageControl* ABcompare = nullptr;
    gui::ImageControl* AisB = nullptr;
    gui::ImageControl* RecallSwitch = nullptr;
    gui::ImageControl* Logo = nullptr;
    gui::ImageControl* UsersManual = nullptr;
    gui::ImageControl* About = nullptr;
    gui::Chart* Chart1 = nullptr;
    ChartCaption* DisplayScale = nullptr;
    gui::LineSeries* Series1 = nullptr;
    gui::LineSeries* Series2 = nullptr;  // dual build only
    gui::ImageControl* Meter_L = nullptr;
    gui::ImageControl* Meter_R = nullptr;  // dual and stereo builds
    gui::Label* MeterLabel = nullptr;
    AboutPanel* AboutBox = nullptr;
    gui::PopupMenu* SizeChoice = nullptr;

    gui::Form form;
    std::unique_ptr<os::NativeWindow> window;
};

}  // namespace orvel
