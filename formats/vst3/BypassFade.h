// The bypass as a crossfade: the output moves linearly between the effect's
// output and the dry input over FadeSeconds, so switching makes no click.
#pragma once

namespace orvel::vst3 {

class BypassFade {
public:
    static constexpr double FadeSeconds = 0.01;

    void setSampleRate(double rate);
    void setBypassed(bool on) { target = on ? 1.0f : 0.0f; }
    bool bypassed() const { return target != 0.0f; }
    // Jumps to the target: on activation, where there is nothing to fade from.
    void settle() { mix = target; }
    // Whether the next frames need the dry input (fading or bypassed).
    bool needsDry() const { return mix != 0.0f || target != 0.0f; }
    // out = wet (1 - g) + dry g per frame, g the share of dry moving toward the target.
    void apply(float* const* out, const float* const* dry, int channels, int frames);

private:
    float mix = 0.0f, target = 0.0f;
    float step = 1.0f / 441.0f;
};

}  // namespace orvel::vst3
