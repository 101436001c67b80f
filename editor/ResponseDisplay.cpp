// The response chart: its settings, drawing the cached curves, the frequency
// range with zoom, and the level scale.
#include "editor/ChartCaption.h"
#include "editor/PanelLayout.h"
#include "editor/ResponseChartStyle.h"
#include "editor/response/ChartPoints.h"
#include "editor/uEditor.h"

namespace orvel {

void TPluginEditorWindow::SetUpChart() {
    gui::Chart& chart = form.Add<gui::Chart>();
    chart.Name = "Chart1";
    chart.SetBounds(Px(panel::Chart.Left), Px(panel::Chart.Top), PxSpan(panel::Chart.Left, panel::ChartWidth),
                    PxSpan(panel::Chart.Top, panel::ChartHeight));
    StyleResponseChart(chart, ScalePercent);
    chart.DefaultCapacity = 300;

    Series1 = &chart.AddSeries("Left", CurveColors[0]);
    if constexpr (Build::ChannelSets == 2) Series2 = &chart.AddSeries("Right", CurveColors[1]);
    chart.OnZoom = [this](gui::Control& sender) { Chart1Zoom(sender); };
    chart.OnUndoZoom = [this](gui::Control& sender) { Chart1Zoom(sender); };
    Chart1 = &chart;

    auto& scale = form.Add<ChartCaption>();
    scale.Name = "DisplayScale";
    scale.SetBounds(Px(panel::DisplayScale.Left), Px(panel::DisplayScale.Top),
                    PxSpan(panel::DisplayScale.Left, panel::DisplayScaleWidth),
                    PxSpan(panel::DisplayScale.Top, panel::DisplayScaleHeight));
    scale.SetFont(gui::Font{"Arial", Px(9), gui::clInfoBk, false});
    scale.SetColor(DisplayBackground);
    scale.SetCaption("Fixed Scale");
    scale.Tag = 0;
    scale.OnClick = [this](gui::Control& sender) { AutoScaleClick(sender); };
    DisplayScale = &scale;
    chart.OnBeforeDrawSeries = [this](gui::Canvas& canvas) { DisplayScale->PaintBeneathCurves(canvas); };
}

void TPluginEditorWindow::CalculateResponse(int curve) { Response.CalculateResponse(curve, Active()); }

void TPluginEditorWindow::FlagResponseUpdate(int index) { Response.FlagResponseUpdate(index); }

void TPluginEditorWindow::UpdateResponse() {
    if (Response.UpdateDirty(Active())) UpdateDisplay();
}

void TPluginEditorWindow::RefreshResponses() {
    Response.CalculateAll(Active());
    UpdateDisplay();
}

void TPluginEditorWindow::UpdateDisplay() {
    ChartSeries<Build> points;
    ComputeChartPoints<Build>(Response, Active(), points);
    gui::LineSeries* series[2] = {Series1, Series2};
    for (int c = 0; c < Build::ChannelSets; ++c) {
        series[c]->Clear();
        for (const ChartPoint& p : points[static_cast<size_t>(c)]) series[c]->AddXY(p.x, p.y);
    }
    Response.OutputDirty = false;
    Chart1->Repaint();
}

void TPluginEditorWindow::ResetResponse() {
    Chart1->UndoZoom();
    Response.Range.Reset();
    Chart1->BottomAxis.SetMinimum(Response.Range.DisplayMinHz);
    Chart1->BottomAxis.SetMaximum(Response.Range.DisplayMaxHz);
    RefreshResponses();
}

void TPluginEditorWindow::Chart1Zoom(gui::Control&) {
    gui::ChartAxis& x = Chart1->BottomAxis;
    Response.Range.Zoom(static_cast<float>(x.Minimum()), static_cast<float>(x.Maximum()));
    x.SetMinimum(Response.Range.DisplayMinHz);
    x.SetMaximum(Response.Range.DisplayMaxHz);
    RefreshResponses();
}

void TPluginEditorWindow::AutoScaleClick(gui::Control&) {
    gui::ChartAxis& y = Chart1->LeftAxis;
    if (DisplayScale->Tag == 1) {
        DisplayScale->Tag = 0;
        DisplayScale->SetCaption("Fixed Scale");
        y.SetAutomatic(false);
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

}  // namespace orvel
