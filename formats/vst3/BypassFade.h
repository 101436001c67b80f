// The bypass as a crossfade: the output moves linearly between the effect's
// output and the dry input over FadeSeconds, so switching makes no click.
#pragma once

namespace orvel::vst3 {

class BypassFade {
public:
    static constexpr double FadeSeconds = 0.01;

    void setSampleRate(double rate);
    void setBypassed(bool on) { target = on ? length : 0; }
    bool bypassed() const { return target != 0; }
    // Jumps to the target: on activation, where there is nothing to fade from.
    void settle() { position = target; }
    // Whether the next frames need the dry input (fading or bypassed).
    bool needsDry() const { return position != 0 || target != 0; }
    // out = wet (1 - g) + dry g per frame, g = position / length the share of
    // dry, the position moving one step a frame toward the target.
    void apply(float* const* out, const float* const* dry, int channels, int frames);

private:
    int length = 441;  // frames of a whole fade
    int position = 0, target = 0;
};

}  // namespace orvel::vst3
