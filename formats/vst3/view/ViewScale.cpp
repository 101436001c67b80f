/*
 * Picks the size in percent the VST 3 view opens at, handing ChooseScale the machine's settings
 * and a DPI, and maps a window size back to one of EditorScales only when it matches that scale's
 * panel exactly.
 */
#include "formats/vst3/view/ViewScale.h"

#include <atomic>
#include <cstdio>

#include "editor/EditorScale.h"
#include "editor/PanelLayout.h"
#include "platform/os/DesktopDpi.h"
#include "platform/os/MachineSettings.h"

namespace orvel::vst3 {

int ViewScaleInForce(std::optional<float> hostFactor, void* window) {
    os::DesktopDpi desktop;
    // A host factor of 1.5 becomes a window DPI of 144; without a factor the DPI is read from
    // `window`.
    if (hostFactor)
        desktop.windowDpi = 96.0 * static_cast<double>(*hostFactor);
    else
        desktop = os::ReadDesktopDpi(window);
    const ScaleChoice choice = ChooseScale(os::MachineSettings(), desktop);
    // The exchange returns the flag's earlier value, so only the first call that sees a problem
    // prints it, even across threads.
    static std::atomic<bool> reported{false};
    if (!choice.problem.empty() && !reported.exchange(true))
        std::fprintf(stderr, "%s\n", choice.problem.c_str());
    return choice.scale;
}

std::optional<int> ScaleOfSize(int width, int height) {
    for (const int scale : EditorScales)
        if (panel::ScaledWidth(scale) == width && panel::ScaledHeight(scale) == height) return scale;
    return std::nullopt;
}

}  // namespace orvel::vst3
