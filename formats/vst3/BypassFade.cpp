#include "formats/vst3/BypassFade.h"

#include <cmath>
#include <cstring>

namespace orvel::vst3 {

void BypassFade::setSampleRate(double rate) {
    const double frames = std::round(rate * FadeSeconds);
    step = static_cast<float>(1.0 / (frames >= 1.0 ? frames : 1.0));
}

void BypassFade::apply(float* const* out, const float* const* dry, int channels, int frames) {
    if (!needsDry() || frames <= 0) return;
    if (mix == target) {
        for (int c = 0; c < channels; ++c)
            std::memcpy(out[c], dry[c], sizeof(float) * static_cast<size_t>(frames));
        return;
    }
    float g = mix;
    for (int i = 0; i < frames; ++i) {
        g = g < target ? std::fmin(g + step, target) : std::fmax(g - step, target);
        for (int c = 0; c < channels; ++c) out[c][i] += (dry[c][i] - out[c][i]) * g;
    }
    mix = g;
}

}  // namespace orvel::vst3
