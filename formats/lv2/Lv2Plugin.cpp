/*
 * Runs the effect of build B as an LV2 instance. `create` rejects sample rates the engine does not
 * take, and `connect` files each host buffer pointer by the port range it falls in. `run` then
 * uses those pointers in three steps: it hands changed control values to the effect, filters the
 * audio in parts, and writes the output levels. `seen` and `lastSeen` hold, for each control,
 * whether a value has been taken since it was connected and the bits of that value.
 */
#include "formats/lv2/Lv2Plugin.h"

#include <cstring>
#include <new>

#include "model/PlainValue.h"
#include "model/SampleRate.h"

namespace orvel {

template <class B>
Lv2Plugin<B>* Lv2Plugin<B>::create(double rate) {
    if (!SampleRateSupported(rate)) return nullptr;
    return new (std::nothrow) Lv2Plugin(rate);
}

template <class B>
Lv2Plugin<B>::Lv2Plugin(double rate) {
    // The effect holds the factory's first program until the ports say otherwise
    // (the reserved parameters have no port and keep it).
    effect.setSampleRate(static_cast<float>(rate));
    effect.suspend();
}

template <class B>
void Lv2Plugin<B>::connect(uint32_t port, void* data) {
    // Checking the port number while it is still unsigned means any number of `Count` or more,
    // however large, is turned away rather than wrapping to a negative int.
    const int p = port < static_cast<uint32_t>(Layout::Count) ? static_cast<int>(port) : -1;
    if (p < 0) return;
    if (p < Layout::AudioOut) {
        inputs[p - Layout::AudioIn] = static_cast<const float*>(data);
    } else if (p < Layout::ControlBase) {
        outputs[p - Layout::AudioOut] = static_cast<float*>(data);
    } else if (p < Layout::LevelBase) {
        controls[Layout::ParamOf(p)] = static_cast<const float*>(data);
        // A newly connected control buffer is always taken on the next run, even if its value has
        // the same bits as the last one taken from the old buffer.
        seen[Layout::ParamOf(p)] = false;
    } else {
        levels[p - Layout::LevelBase] = static_cast<float*>(data);
    }
}

template <class B>
void Lv2Plugin<B>::takeControls() {
    for (int i = 0; i < Layout::Controls; ++i) {
        if (controls[i] == nullptr) continue;
        const float x = *controls[i];
        uint32_t bits;
        // Values are compared by bit pattern, so 0.0 and -0.0 count as a change. A NaN that stays
        // put is taken once, where a float comparison would retake it on every run.
        std::memcpy(&bits, &x, sizeof bits);
        if (seen[i] && bits == lastSeen[i]) continue;
        seen[i] = true;
        lastSeen[i] = bits;
        effect.setParameter(i, NormalisedFromPlain(DecodeIndex<B>(i), x));
    }
}

template <class B>
void Lv2Plugin<B>::run(uint32_t frames) {
    takeControls();
    // The engine counts frames in 32-bit signed numbers: a longer run goes in parts.
    constexpr uint32_t Part = uint32_t{1} << 30;
    uint32_t done = 0;
    do {
        const uint32_t n = frames - done < Part ? frames - done : Part;
        const float* in[B::NumChannels];
        float* out[B::NumChannels];
        for (int c = 0; c < B::NumChannels; ++c) {
            // Each part's buffers are offset by the frames already done; unconnected ports stay
            // null.
            in[c] = inputs[c] != nullptr ? inputs[c] + done : nullptr;
            out[c] = outputs[c] != nullptr ? outputs[c] + done : nullptr;
        }
        effect.process(in, out, static_cast<int32_t>(n), false);
        done += n;
    } while (done < frames);
    // Levels are written once, after the last part, so they describe the end of the run.
    for (int c = 0; c < B::NumChannels; ++c)
        if (levels[c] != nullptr) *levels[c] = effect.outputLevel(c);
}

// The member functions are defined in this file, so each of the three builds is instantiated here
// for the linker.
template class Lv2Plugin<DualBuild>;
template class Lv2Plugin<StereoBuild>;
template class Lv2Plugin<MonoBuild>;

}  // namespace orvel
