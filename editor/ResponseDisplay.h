// The response display: the curves of the active comparison set, cached per
// section and recomputed where a parameter changed, drawn on the chart with its
// frequency range (zoom) and level scale (fixed or automatic).
#pragma once

#include "editor/ChartCaption.h"
#include "editor/CompareSets.h"
#include "editor/response/ResponseCurves.h"
#include "model/SelectedBuild.h"
#include "platform/gui/Chart.h"
#include "platform/gui/Form.h"

namespace orvel {
inline namespace ORVEL_BUILD_NAMESPACE {

class ResponseDisplay {
public:
    explicit ResponseDisplay(const CompareSets& sets) : Sets(sets) {}

    // Finds the chart and its scale caption on the form and gives the chart its curves.
    void Attach(gui::Form& form);
    // Nothing stale, the full frequency range, every curve computed.
    void FormCreate();

    void CalculateResponse(int curve);
    // Marks the curves parameter `index` shapes as stale.
    void FlagResponseUpdate(int index);
    // Recomputes the stale curves and redraws where any was.
    void UpdateResponse();
    // Recomputes every curve and redraws.
    void RefreshResponses();
    // Draws the cached curves.
    void UpdateDisplay();
    // The full frequency range, every curve anew.
    void ResetResponse();
    void Chart1Zoom(gui::Control& sender);
    void AutoScaleClick(gui::Control& sender);

    const ResponseCurves<Build>& Responses() const { return Response; }

private:
    const CompareSets& Sets;
    ResponseCurves<Build> Response;
    gui::Chart* Chart1 = nullptr;
    ChartCaption* DisplayScale = nullptr;
    gui::LineSeries* Series1 = nullptr;
    gui::LineSeries* Series2 = nullptr;  // dual build only
};

}  // namespace ORVEL_BUILD_NAMESPACE
}  // namespace orvel
