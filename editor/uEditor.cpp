#include "editor/uEditor.h"

#include <string>

#include "editor/AboutPanel.h"
#include "editor/PanelImages.h"
#include "editor/PanelLayout.h"
#include "editor/artwork/Artwork.h"
#include "model/FactoryPrograms.h"

namespace orvel {
namespace {

using artwork::ImageIndex;

gui::ShiftState ShiftOf(unsigned modifiers) {
    gui::ShiftState s = 0;
    if (modifiers & os::ModShift) s |= gui::ssShift;
    if (modifiers & os::ModCtrl) s |= gui::ssCtrl;
    return s;
}

gui::MouseButton ButtonOf(os::MouseButton b) {
    return b == os::MouseButton::Right    ? gui::MouseButton::Right
           : b == os::MouseButton::Middle ? gui::MouseButton::Middle
                                          : gui::MouseButton::Left;
}

}  // namespace

std::unique_ptr<EditorView> CreateEditorView(void* parent, EffectLink& effect,
                                             const EditorView::WindowFactory& factory, int scale) {
    auto window = std::make_unique<TPluginEditorWindow>(parent, effect, factory, scale);
    if (!window->Created()) return nullptr;
    return window;
}

TPluginEditorWindow::TPluginEditorWindow(void* parent, EffectLink& effect, const WindowFactory& factory,
                                         int scale)
    : ScalePercent((artwork::SizeSlot(scale), scale)),
      Effect(effect),
      ProgramIndex(effect.currentProgram()),
      form(panel::ScaledWidth(scale), panel::ScaledHeight(scale)) {
    CreateControls();
    FormCreate();
    window = factory(os::WindowOptions{parent, form.Width(), form.Height(), this});
    if (window) {
        form.Paint();
        const gui::Bitmap& canvas = form.Canvas();
        window->setBitmap({canvas.Row(0), canvas.Width(), canvas.Height(), canvas.Stride()});
    }
}

TPluginEditorWindow::~TPluginEditorWindow() {
    window.reset();  // the native window goes before the pixels it shows
}

int TPluginEditorWindow::Px(int length) const { return artwork::Scaled(length, ScalePercent); }

void TPluginEditorWindow::CreateControls() {
    const gui::ImageList& images = DIBImageList1(ScalePercent);
    auto picture = [&](ImageIndex i) -> const gui::Image* { return &images[static_cast<size_t>(i)]; };
    form.Color = gui::clSilver;

    auto image = [&](const std::string& name, int left, int top, int width, int height, const gui::Image* pic,
                     int tag) {
        auto& c = form.Add<gui::ImageControl>();
        c.Name = name;
        c.Tag = tag;
        if (pic != nullptr) c.SetPicture(*pic);
        c.SetBounds(Px(left), Px(top), PxSpan(left, width), PxSpan(top, height));
        return &c;
    };
    auto lamp = [&](const std::string& name, int left, int top, ImageIndex lit, int tag,
                    void (TPluginEditorWindow::*handler)(gui::Control&)) {
        gui::ImageControl* c = image(name, left, top, panel::LampWidth, panel::LampHeight, picture(lit), tag);
        c->SetOpacity(0);
        c->OnClick = [this, handler](gui::Control& sender) { (this->*handler)(sender); };
        return c;
    };
    auto microSwitch = [&](const std::string& name, panel::Point at, ImageIndex lit, int tag,
                           void (TPluginEditorWindow::*handler)(gui::Control&)) {
        gui::ImageControl* c =
            image(name, at.Left, at.Top, panel::SwitchSize, panel::SwitchSize, picture(lit), tag);
        c->SetOpacity(0);
        c->OnClick = [this, handler](gui::Control& sender) { (this->*handler)(sender); };
        return c;
    };
    auto clickArea = [&](const std::string& name, panel::Point at, int width, int height,
                         void (TPluginEditorWindow::*handler)(gui::Control&)) {
        gui::ImageControl* c = image(name, at.Left, at.Top, width, height, nullptr, 0);
        c->Cursor = gui::Cursor::HandPoint;
        c->OnClick = [this, handler](gui::Control& sender) { (this->*handler)(sender); };
        return c;
    };
    auto label = [&](const std::string& name, int left, int top, int width, int height, int fontHeight) {
        auto& l = form.Add<gui::Label>();
        l.Name = name;
        l.SetBounds(Px(left), Px(top), PxSpan(left, width), PxSpan(top, height));
        l.SetFont(gui::Font{"Arial", Px(fontHeight), gui::clInfoBk, false});
        l.SetColor(DisplayBackground);
        l.SetAutoSize(true);
        return &l;
    };

    Baggrund = image("Baggrund", 0, 0, panel::Width, panel::Height, picture(ImageIndex::Chassis), 0);

    for (int t = 0; t < ChannelBlockSize; ++t) {
        auto& dial = form.Add<gui::Dial>();
        dial.Name = "DIBDial" + std::to_string(t);
        dial.Tag = t;
        dial.SetFace(*picture(ImageIndex::Drejeknap));
        dial.SetPointer(*picture(ImageIndex::IndexPointer));
        dial.SetBounds(Px(panel::Knob[t].Left), Px(panel::Knob[t].Top),
                       PxSpan(panel::Knob[t].Left, panel::KnobSize),
                       PxSpan(panel::Knob[t].Top, panel::KnobSize));
        dial.PointerRadius = dial.PointerRadius * ScalePercent / 100;
        dial.SetMax(100);
        dial.OnChange = [this](gui::Dial& sender) { KnobControlChange(sender); };
        dial.OnMouseDown = [this](gui::Control& sender, gui::MouseButton button, gui::ShiftState shift, int x,
                                  int y) {
            ControlMouseDown(static_cast<gui::Dial&>(sender), button, shift, x, y);
        };
        DIBDial[t] = &dial;
        Label[t] = label("Label" + std::to_string(t), panel::Knob[t].Left + panel::ValueBoxOffset.Left,
                         panel::Knob[t].Top + panel::ValueBoxOffset.Top, panel::ValueBoxWidth,
                         panel::ValueBoxHeight, 11);
        Label[t]->SetCaption("Label" + std::to_string(t));
    }

    if constexpr (TwoChannelSets<Build>) {
        for (int k = 0; k < 4; ++k)
            Parameter[k] =
                lamp("Parameter" + std::to_string(k), panel::ParameterLeft, panel::ParameterTops[k],
                     ImageIndex::SelectorRight, k, &TPluginEditorWindow::ParameterClick);
        Parameter[0]->SetOpacity(255);
    }
    for (int k = 0; k < 5; ++k) {
        LowSlope[k] = lamp("LowSlope" + std::to_string(k), panel::LowSlopeLeft, panel::SlopeTops[k],
                           ImageIndex::SelectorRight, k, &TPluginEditorWindow::LowSlopeClick);
        HighSlope[k] = lamp("HighSlope" + std::to_string(k), panel::HighSlopeLeft, panel::SlopeTops[k],
                            ImageIndex::SelectorLeft, k, &TPluginEditorWindow::HighSlopeClick);
    }
    LowSlope[4]->SetOpacity(255);
    HighSlope[4]->SetOpacity(255);
    for (int k = 0; k < 4; ++k)
        EQType[k] = lamp("EQType" + std::to_string(k), panel::EQTypeLeft, panel::EQTypeTop<Build>(k),
                         ImageIndex::SelectorRight, k, &TPluginEditorWindow::EQTypeClick);
    EQType[3]->SetOpacity(255);

    for (int k = 0; k < 7; ++k)
        Switch[k] = microSwitch("Switch" + std::to_string(k), panel::Switch[k],
                                k < 2 ? ImageIndex::GreenMicroswitch : ImageIndex::RedMicroswitch,
                                SharedIndex<Build>(LowShelv + k), &TPluginEditorWindow::SwitchClick);
    Reset =
        microSwitch("Reset", panel::Reset, ImageIndex::RedMicroswitch, 0, &TPluginEditorWindow::ResetClick);
    const int row = panel::CompareRowTop<Build>();
    ABcompare = microSwitch("ABcompare", {panel::ABcompareLeft, row}, ImageIndex::GreenMicroswitch, 0,
                            &TPluginEditorWindow::ABcompareClick);
    AisB = microSwitch("AisB", {panel::AisBLeft, row}, ImageIndex::RedMicroswitch, 0,
                       &TPluginEditorWindow::AisBClick);
    RecallSwitch = microSwitch("RecallSwitch", {panel::RecallLeft, row}, ImageIndex::RedMicroswitch, 0,
                               &TPluginEditorWindow::RecallSwitchClick);

    Logo =
        clickArea("Logo", panel::Logo, panel::LogoWidth, panel::LogoHeight, &TPluginEditorWindow::LogoClick);
    UsersManual = clickArea("UsersManual", panel::UsersManual, panel::IconSize, panel::IconSize,
                            &TPluginEditorWindow::UsersManualClick);
    About =
        clickArea("About", panel::About, panel::IconSize, panel::IconSize, &TPluginEditorWindow::AboutClick);

    SetUpChart();

    // Meter covers: black images anchored at their top; a shorter cover shows more of the lit bar.
    auto cover = [&](const std::string& name, panel::Point at, int width) {
        gui::Image black;
        black.Pixels = gui::Bitmap(PxSpan(at.Left, width), PxSpan(at.Top, panel::MeterHeight), gui::clBlack);
        gui::ImageControl* c = image(name, at.Left, at.Top, width, panel::MeterHeight, nullptr, 0);
        c->SetPicture(black);
        return c;
    };
    Meter_L = cover("Meter_L", panel::MeterL, panel::MeterLWidth<Build>());
    if constexpr (Build::NumChannels == 2) Meter_R = cover("Meter_R", panel::MeterR, panel::MeterWidth);
    const panel::Point meterLabel = panel::MeterLabel<Build>();
    MeterLabel = label("MeterLabel", meterLabel.Left, meterLabel.Top, panel::MeterLabelWidth,
                       panel::MeterLabelHeight, 9);
    MeterLabel->SetCaption("Label0");
    MeterLabel->OnClick = [this](gui::Control& sender) { MeterLabelClick(sender); };

    AboutBox = &form.Add<AboutPanel>(ScalePercent);
    AboutBox->Name = "AboutBox";
    CreateSizeMenu();
}

void TPluginEditorWindow::FormCreate() {
    // Response display first: nothing stale, chart capacity, full range.
    for (bool& dirty : Response.ResponseDirty) dirty = false;
    Chart1->DefaultCapacity = 300;
    ResetResponse();
    ActiveSet = 0;
    for (int i = 0; i < N; ++i) CompareSet[1][i] = config::FactoryValue<Build>(0, i);
    for (int i = 0; i < ChannelBlockSize; ++i) {
        KnobValues[i] = 0.0f;
        UpdateEditBox(static_cast<uint16_t>(i), 0.0f);
    }
    ChannelMode = 0;
    Updating = false;
    Meters = LevelMeters<Build>();
}

void TPluginEditorWindow::FormPaint() { form.InvalidateAll(); }

void TPluginEditorWindow::Idle() {
    Show();
    if (!window) return;
    window->pump();
    // A window whose display went away is let go; the editor stays open without it.
    if (window->lost()) window.reset();
}

void TPluginEditorWindow::Show() {
    for (const gui::Rect& r : form.Paint())
        if (window) window->invalidate({r.Left, r.Top, r.Right, r.Bottom});
}

void TPluginEditorWindow::mouse(const os::MouseEvent& event) {
    const gui::ShiftState shift = ShiftOf(event.modifiers);
    switch (event.action) {
    case os::MouseAction::Down: form.MouseDown(ButtonOf(event.button), shift, event.x, event.y); break;
    case os::MouseAction::Up: form.MouseUp(ButtonOf(event.button), shift, event.x, event.y); break;
    case os::MouseAction::Move: form.MouseMove(shift, event.x, event.y); break;
    }
    if (window)
        window->setCursor(form.CursorShape() == gui::Cursor::HandPoint ? os::PointerShape::Hand
                                                                       : os::PointerShape::Arrow);
    Show();
}

void TPluginEditorWindow::Send(int index, float value) { Effect.automate(index, value); }

void TPluginEditorWindow::showParameters() {
    for (int i = 0; i < N; ++i) PluginSnapshot[i] = Effect.parameter(i);
    UpdateControls();
}

void TPluginEditorWindow::idle(bool parametersChanged) {
    ProgramIndex = Effect.currentProgram();
    if (parametersChanged) showParameters();
    float levels[Build::NumChannels];
    for (int c = 0; c < Build::NumChannels; ++c) levels[c] = Effect.outputLevel(c);
    ShowLevels(levels);
    Idle();
}

}  // namespace orvel
