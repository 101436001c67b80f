// A caption laid over the response chart. The chart paints it beneath its
// curves (from its OnBeforeDrawSeries event), so a curve is never hidden behind
// it; as a control of the form it only takes clicks.
#pragma once

#include "platform/gui/Label.h"

namespace orvel {

class ChartCaption final : public gui::Label {
public:
    void Paint(gui::Canvas&) override {}
    void PaintBeneathCurves(gui::Canvas& canvas) { gui::Label::Paint(canvas); }
};

}  // namespace orvel
