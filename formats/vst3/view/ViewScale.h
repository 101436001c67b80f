// The VST 3 editor's sizes: which one the view opens at, and which one a host's
// window size stands for.
#pragma once

#include <optional>

namespace orvel::vst3 {

// The size in percent the view opens at: the user's stored choice, else the
// host's content scale factor (1 is 100 %; read as a DPI of 96 times it), else
// the desktop's size at `window` (an HWND on Windows; null: the screen's). A
// stored choice that is not a size is written to stderr once per process.
int ViewScaleInForce(std::optional<float> hostFactor, void* window);

// The size whose panel is exactly width x height pixels; nullopt for any other.
std::optional<int> ScaleOfSize(int width, int height);

}  // namespace orvel::vst3
