/*
 * Runs the resumed plug-in on silence for whole blocks until the preroll span is covered, throwing
 * the output away. The buffers are allocated once, before the loop, and the loop stops early when
 * Interrupted() turns true.
 */
#include "host/Preroll.h"

#include <cmath>
#include <vector>

#include "host/Interrupt.h"

namespace vst2host {

long long PrerollFrames(int sampleRate, int block) {
    const auto wanted = static_cast<long long>(std::ceil(kPrerollSeconds * sampleRate));
    // Rounds up to whole blocks, so `block` must be above zero. For example, at 48000 Hz with
    // 512-frame blocks, wanted = ceil(0.5 × 48000) = 24000, and (24000 + 511) / 512 × 512 = 47 ×
    // 512 = 24064 frames.
    return (wanted + block - 1) / block * block;
}

void Preroll(PluginInstance& plugin, int sampleRate, int block) {
    const auto frames = static_cast<size_t>(block);
    std::vector<std::vector<float>> in(static_cast<size_t>(plugin.inputs()), std::vector<float>(frames));
    std::vector<std::vector<float>> out(static_cast<size_t>(plugin.outputs()), std::vector<float>(frames));
    // The pointer tables are filled after the channel vectors are built and are never resized, so
    // they stay valid for every process call.
    std::vector<float*> inPointers, outPointers;
    for (auto& c : in) inPointers.push_back(c.data());
    for (auto& c : out) outPointers.push_back(c.data());
    for (long long done = 0; done < PrerollFrames(sampleRate, block) && !Interrupted(); done += block) {
        // A plug-in may write into its inputs: silence is laid out afresh for every block.
        for (auto& c : in) std::fill(c.begin(), c.end(), 0.0f);
        plugin.process(inPointers.data(), outPointers.data(), block);
    }
}

}  // namespace vst2host
