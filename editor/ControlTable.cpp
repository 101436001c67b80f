/*
 * Builds the selected build's panel control table as rows that AddControl turns into controls.
 * Each row binds one click or change handler to one of the EditorParts. Rows are appended in a
 * fixed order: background, then each knob with its value box, the selector lamps, the switches,
 * the compare and reset switches, the click areas, the chart and the meters. Which rows exist and
 * where some lie depends on the Build traits, resolved at compile time by if constexpr. Call
 * captures the parts by reference, so the parts must outlive every control made from these rows.
 */
#include "editor/ControlTable.h"

#include <string>

#include "editor/PanelLayout.h"
#include "model/ParamLayout.h"

namespace orvel {
inline namespace ORVEL_BUILD_NAMESPACE {

std::vector<ControlRow> PanelControlTable(const EditorParts& p) {
    using enum ControlKind;
    using artwork::ImageIndex;
    using namespace panel;
    // Appends the decimal index to a base name, so numbered("Switch", 3) gives "Switch3"; other
    // parts look controls up by these exact names.
    auto numbered = [](const char* name, int k) { return name + std::to_string(k); };
    // Turns a layout point and a size into a place; Reset {491, 194} with SwitchSize gives {491,
    // 194, 13, 13}.
    auto at = [](Point point, int width, int height) {
        return PanelPlace{point.Left, point.Top, width, height};
    };
    // Held as references so the handlers bind to the caller's parts, not to copies.
    ControlSurface& s = p.Surface;
    CompareSets& ab = p.Compare;

    std::vector<ControlRow> rows;
    // Covers the whole 645 x 478 panel with Tag 0 and no handler; being first, it lies beneath
    // every other row.
    rows.push_back({"Baggrund", Background, {0, 0, Width, Height}, ImageIndex::Chassis, 0, {}});
    // Every knob shares one handler and differs only in name, place and Tag t; panel::Knob has 20
    // entries, so ChannelBlockSize must not exceed 20.
    for (int t = 0; t < ChannelBlockSize; ++t) {
        rows.push_back({numbered("DIBDial", t), Knob, at(panel::Knob[t], KnobSize, KnobSize),
                        ImageIndex::Drejeknap, t, Call(s, &ControlSurface::KnobControlChange)});
        // Each box lies at its knob plus ValueBoxOffset: knob 0 at {96, 214} gives a 32 x 14 box
        // at {104, 277}, with no picture and no handler.
        rows.push_back({numbered("Label", t),
                        ValueBox,
                        {panel::Knob[t].Left + ValueBoxOffset.Left, panel::Knob[t].Top + ValueBoxOffset.Top,
                         ValueBoxWidth, ValueBoxHeight},
                        {},
                        0,
                        {}});
    }
    // Four parameter lamps, Tags 0 to 3, exist only in builds with two channel sets.
    if constexpr (TwoChannelSets<Build>)
        for (int k = 0; k < 4; ++k)
            rows.push_back({numbered("Parameter", k),
                            Lamp,
                            {ParameterLeft, ParameterTops[k], LampWidth, LampHeight},
                            ImageIndex::SelectorRight,
                            k,
                            Call(s, &ControlSurface::ParameterClick)});
    // The low and high slope lamps share SlopeTops, so they pair row for row, but they use
    // mirrored selector pictures.
    for (int k = 0; k < 5; ++k) {
        rows.push_back({numbered("LowSlope", k),
                        Lamp,
                        {LowSlopeLeft, SlopeTops[k], LampWidth, LampHeight},
                        ImageIndex::SelectorRight,
                        k,
                        Call(s, &ControlSurface::LowSlopeClick)});
        rows.push_back({numbered("HighSlope", k),
                        Lamp,
                        {HighSlopeLeft, SlopeTops[k], LampWidth, LampHeight},
                        ImageIndex::SelectorLeft,
                        k,
                        Call(s, &ControlSurface::HighSlopeClick)});
    }
    // The lamp tops move with the build: EQTypeTop gives 421 + 12k with two channel sets, else 406
    // + 12k, so k = 2 lies at 445 or 430.
    for (int k = 0; k < 4; ++k)
        rows.push_back({numbered("EQType", k),
                        Lamp,
                        {EQTypeLeft, EQTypeTop<Build>(k), LampWidth, LampHeight},
                        ImageIndex::SelectorRight,
                        k,
                        Call(s, &ControlSurface::EQTypeClick)});
    // The first two switches are green and the other five red; their Tag is
    // SharedIndex<Build>(LowShelv + k), not k.
    for (int k = 0; k < 7; ++k)
        rows.push_back({numbered("Switch", k), ControlKind::Switch,
                        at(panel::Switch[k], SwitchSize, SwitchSize),
                        k < 2 ? ImageIndex::GreenMicroswitch : ImageIndex::RedMicroswitch,
                        SharedIndex<Build>(LowShelv + k), Call(s, &ControlSurface::SwitchClick)});
    // One top is shared by the ABcompare, AisB and RecallSwitch switches: 313 with two channel
    // sets, else 342.
    const int row = CompareRowTop<Build>();
    // clang-format off
    rows.insert(rows.end(), {
        {"Reset",        ControlKind::Switch, at(panel::Reset, SwitchSize, SwitchSize),
         ImageIndex::RedMicroswitch,   0, Call(s, &ControlSurface::ResetClick)},
        {"ABcompare",    ControlKind::Switch, {ABcompareLeft, row, SwitchSize, SwitchSize},
         ImageIndex::GreenMicroswitch, 0, Call(ab, &CompareSets::ABcompareClick)},
        {"AisB",         ControlKind::Switch, {AisBLeft, row, SwitchSize, SwitchSize},
         ImageIndex::RedMicroswitch,   0, Call(ab, &CompareSets::AisBClick)},
        {"RecallSwitch", ControlKind::Switch, {RecallLeft, row, SwitchSize, SwitchSize},
         ImageIndex::RedMicroswitch,   0, Call(ab, &CompareSets::RecallSwitchClick)},
        {"Logo",         ClickArea, at(panel::Logo, LogoWidth, LogoHeight),
         {}, 0, Call(p.Links, &PanelLinks::LogoClick)},
        {"UsersManual",  ClickArea, at(panel::UsersManual, IconSize, IconSize),
         {}, 0, Call(p.Links, &PanelLinks::UsersManualClick)},
        {"About",        ClickArea, at(panel::About, IconSize, IconSize),
         {}, 0, Call(p.Links, &PanelLinks::AboutClick)},
        {"Chart1",       ControlKind::Chart, at(panel::Chart, ChartWidth, ChartHeight),
         {}, 0, Call(p.Display, &ResponseDisplay::Chart1Zoom)},
        {"DisplayScale", ChartLabel, at(panel::DisplayScale, DisplayScaleWidth, DisplayScaleHeight),
         {}, 0, Call(p.Display, &ResponseDisplay::AutoScaleClick)},
        {"Meter_L",      MeterCover, at(MeterL, MeterLWidth<Build>(), panel::MeterHeight),
         {}, 0, {}},
    });
    // clang-format on
    if constexpr (Build::NumChannels == 2)
        rows.push_back({"Meter_R", MeterCover, at(MeterR, MeterWidth, panel::MeterHeight), {}, 0, {}});
    // The label's left depends on the channel count: 590 for one channel, else 578. Its click
    // handler goes to the meter part.
    rows.push_back({"MeterLabel",
                    SmallLabel,
                    at(panel::MeterLabel<Build>(), MeterLabelWidth, MeterLabelHeight),
                    {},
                    0,
                    Call(p.Meters, &MeterDisplay::MeterLabelClick)});
    return rows;
}

}  // namespace ORVEL_BUILD_NAMESPACE
}  // namespace orvel
