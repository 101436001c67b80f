// The VST 3 edition's editor view: the editor panel in the host's window through
// IPlugView (an X11 child window on Linux, an HWND child on Windows), idled from
// the host's own loop, at 100, 150 or 200 % with IPlugViewContentScaleSupport.
#pragma once

#include "effect/EditorView.h"
#include "pluginterfaces/gui/iplugview.h"

namespace orvel::vst3 {

// A new view (reference count 1) on `link`, showing the editor that `editor` makes
// (CreateEditorView of the link's build); the caller's IEditController::createView returns it.
// The view asks the host for new sizes itself: `link`'s reopenAtScale is never called.
// At every idle it reads `link`'s parameters 0 to 51 (the largest build's count) to
// find the changed ones: a link of a smaller build answers indices past its own with
// any value (as Effect::parameter, which limits the index).
Steinberg::IPlugView* CreatePlugView(EffectLink& link, EditorMaker editor);

}  // namespace orvel::vst3
