/*
 * Sizes the fade from the sample rate and mixes the dry input over the effect's output in place,
 * moving the position one step per frame.
 */
#include "formats/vst3/BypassFade.h"

#include <cmath>
#include <cstring>

namespace orvel::vst3 {

void BypassFade::setSampleRate(double rate) {
    const double frames = std::round(rate * FadeSeconds);
    const bool on = bypassed();
    // At 44100 Hz, 0.01 s rounds to 441 frames; below 50 Hz it rounds to zero, and the length is
    // held at one.
    length = frames >= 1.0 ? static_cast<int>(frames) : 1;
    // A new length starts from where the target is.
    target = on ? length : 0;
    position = target;
}

void BypassFade::apply(float* const* out, const float* const* dry, int channels, int frames) {
    if (!needsDry() || frames <= 0) return;
    // Settled while bypassed, so the dry input is copied whole.
    if (position == target) {
        for (int c = 0; c < channels; ++c)
            std::memcpy(out[c], dry[c], sizeof(float) * static_cast<size_t>(frames));
        return;
    }
    const float step = 1.0f / static_cast<float>(length);
    for (int i = 0; i < frames; ++i) {
        position += position < target ? 1 : position > target ? -1 : 0;
        const float g = static_cast<float>(position) * step;
        for (int c = 0; c < channels; ++c)
            out[c][i] = position == length ? dry[c][i] : out[c][i] + (dry[c][i] - out[c][i]) * g;
    }
}

}  // namespace orvel::vst3
