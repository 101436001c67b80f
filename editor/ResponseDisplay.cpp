/*
 * Connects the cached response curves to the chart. Attach must run first: it finds the chart and
 * scale caption and creates one line series per channel set. The dirty and full recompute paths
 * end in UpdateDisplay, which rebuilds every series from the curves of the active comparison set.
 * Zoom and reset move the frequency range held in Response.Range, set the axis from it, then
 * recompute everything. The caption's Tag records whether the level axis is automatic (1) or fixed
 * (0).
 */
#include "editor/ResponseDisplay.h"

#include "editor/PanelControls.h"
#include "editor/ResponseChartStyle.h"
#include "editor/response/ChartPoints.h"

namespace orvel {
inline namespace ORVEL_BUILD_NAMESPACE {

void ResponseDisplay::Attach(gui::Form& form) {
    Chart1 = &FindControl<gui::Chart>(form, "Chart1");
    DisplayScale = &FindControl<ChartCaption>(form, "DisplayScale");
    Chart1->DefaultCapacity = 300;
    Series1 = &Chart1->AddSeries("Left", CurveColors[0]);
    // Series2 stays null in single-set builds; UpdateDisplay only touches series below
    // Build::ChannelSets, so there it is never used.
    if constexpr (Build::ChannelSets == 2) Series2 = &Chart1->AddSeries("Right", CurveColors[1]);
    DisplayScale->SetCaption("Fixed Scale");
    // The caption paints its scale just before the series are drawn, so the curves end up on top
    // of it.
    Chart1->OnBeforeDrawSeries = [this](gui::Canvas& canvas) { DisplayScale->PaintBeneathCurves(canvas); };
}

void ResponseDisplay::FormCreate() {
    // Stale flags are cleared here, and ResetResponse then recomputes every curve, so nothing is
    // left for UpdateResponse.
    for (bool& dirty : Response.ResponseDirty) dirty = false;
    Chart1->DefaultCapacity = 300;
    ResetResponse();
}

void ResponseDisplay::CalculateResponse(int curve) { Response.CalculateResponse(curve, Sets.Active()); }

void ResponseDisplay::FlagResponseUpdate(int index) { Response.FlagResponseUpdate(index); }

void ResponseDisplay::UpdateResponse() {
    // Redraws only when UpdateDirty answers true, so a call with nothing stale costs no repaint.
    if (Response.UpdateDirty(Sets.Active())) UpdateDisplay();
}

void ResponseDisplay::RefreshResponses() {
    Response.CalculateAll(Sets.Active());
    UpdateDisplay();
}

void ResponseDisplay::UpdateDisplay() {
    ChartSeries<Build> points;
    ComputeChartPoints<Build>(Response, Sets.Active(), points);
    // A two-slot array lets the loop index series by channel set in every build.
    gui::LineSeries* series[2] = {Series1, Series2};
    for (int c = 0; c < Build::ChannelSets; ++c) {
        series[c]->Clear();
        for (const ChartPoint& p : points[static_cast<size_t>(c)]) series[c]->AddXY(p.x, p.y);
    }
    Response.OutputDirty = false;
    Chart1->Repaint();
}

void ResponseDisplay::ResetResponse() {
    // The zoom is undone and the range reset before the axis bounds are copied from
    // Response.Range, so the axis and the recomputed curves cover the same range.
    Chart1->UndoZoom();
    Response.Range.Reset();
    Chart1->BottomAxis.SetMinimum(Response.Range.DisplayMinHz);
    Chart1->BottomAxis.SetMaximum(Response.Range.DisplayMaxHz);
    RefreshResponses();
}

void ResponseDisplay::Chart1Zoom(gui::Control&) {
    gui::ChartAxis& x = Chart1->BottomAxis;
    // The chart has already moved the axis; whatever Range.Zoom makes of those bounds is written
    // back to the axis before the curves are recomputed for it.
    Response.Range.Zoom(static_cast<float>(x.Minimum()), static_cast<float>(x.Maximum()));
    x.SetMinimum(Response.Range.DisplayMinHz);
    x.SetMaximum(Response.Range.DisplayMaxHz);
    RefreshResponses();
}

void ResponseDisplay::AutoScaleClick(gui::Control&) {
    gui::ChartAxis& y = Chart1->LeftAxis;
    // Tag 1 means automatic scaling is on; each click flips between the two states.
    if (DisplayScale->Tag == 1) {
        DisplayScale->Tag = 0;
        DisplayScale->SetCaption("Fixed Scale");
        y.SetAutomatic(false);
        // This order keeps the maximum from falling below the minimum between the two calls.
        // Example: if auto scale left the minimum at 25, setting the maximum to 20.1 first would
        // invert the range, so the minimum is lowered first.
        if (y.Minimum() < LevelLimit) {
            y.SetMaximum(LevelLimit);
            y.SetMinimum(-LevelLimit);
        } else {
            y.SetMinimum(-LevelLimit);
            y.SetMaximum(LevelLimit);
        }
    } else {
        DisplayScale->Tag = 1;
        DisplayScale->SetCaption("Auto Scale");
        y.SetAutomatic(true);
    }
    Chart1->Repaint();
}

}  // namespace ORVEL_BUILD_NAMESPACE
}  // namespace orvel
