// The build's panel controls, one row each, in the order they are drawn (later
// rows over earlier ones), with the handlers of the parts that own them.
#pragma once

#include <vector>

#include "editor/CompareSets.h"
#include "editor/ControlSurface.h"
#include "editor/Links.h"
#include "editor/MeterDisplay.h"
#include "editor/PanelControls.h"
#include "editor/ResponseDisplay.h"
#include "model/SelectedBuild.h"

namespace orvel {
inline namespace ORVEL_BUILD_NAMESPACE {

struct EditorParts {
    ControlSurface& Surface;
    CompareSets& Compare;
    ResponseDisplay& Display;
    MeterDisplay& Meters;
    PanelLinks& Links;
};

std::vector<ControlRow> PanelControlTable(const EditorParts& parts);

}  // namespace ORVEL_BUILD_NAMESPACE
}  // namespace orvel
