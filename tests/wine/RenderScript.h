// What a host does to an equaliser during a render, and the signal it feeds:
// parameters spread over their ranges and changed every so often, program
// changes, a stop and restart at another sample rate, blocks of varying size,
// replacing and accumulating processing. Everything depends only on integer
// arithmetic and exact float operations, so the Linux and the Windows builds
// feed the equaliser the same bits. The output is written as raw 32-bit floats,
// frame by frame.
#pragma once

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <vector>

namespace orveltest {

// Xorshift noise, a square wave and clicks: each a sum of exactly representable floats.
class RenderSignal {
public:
    float next(int channel) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const float noise = static_cast<float>(static_cast<int32_t>(state)) * 0x1p-33f;  // +-0.25
        const float square = ((frame / (97 + 40 * channel)) % 2 == 0) ? 0.125f : -0.125f;
        const float click = (frame % 4410 == 0) ? 0.5f : 0.0f;
        return noise + square + click;
    }
    void advance() { ++frame; }

private:
    uint32_t state = 0x9E3779B9u;
    int64_t frame = 0;
};

// A normalised value for parameter i in round r, spread over 0..1.
inline float RenderSetting(int32_t i, int r) {
    return static_cast<float>((i * 7919 + r * 104729) % 1001) / 1000.0f;
}

// Target: inputs(), outputs(), params(), programs(), set(i, v), program(p),
// sampleRate(r), mains(on), process(in, out, frames, accumulate).
// Answers false when the output file cannot be written.
template <class Target>
bool Render(Target& t, std::FILE* out) {
    constexpr int32_t kMaxBlock = 1024;
    constexpr int32_t kBlockSizes[] = {512, 1, 17, 64, 1024, 300, 128, 2};
    constexpr int kBlocks = 480;  // about 3.5 s of audio

    // Hosts' buffers need only be aligned for floats: these start 4 bytes past an 8-byte boundary.
    const int32_t ins = t.inputs(), outs = t.outputs();
    std::vector<std::vector<float>> inStore(static_cast<size_t>(ins), std::vector<float>(kMaxBlock + 1));
    std::vector<std::vector<float>> outStore(static_cast<size_t>(outs), std::vector<float>(kMaxBlock + 1));
    std::vector<float*> inPtr, outPtr;
    for (auto& b : inStore) inPtr.push_back(b.data() + 1);
    for (auto& b : outStore) outPtr.push_back(b.data() + 1);
    std::vector<float> frames(static_cast<size_t>(kMaxBlock * outs));

    t.sampleRate(44100.0f);
    for (int32_t i = 0; i < t.params(); ++i) t.set(i, RenderSetting(i, 0));
    t.mains(true);

    RenderSignal signal;
    int round = 0;
    bool written = true;
    for (int block = 0; block < kBlocks; ++block) {
        if (block % 60 == 30 && t.programs() > 0) t.program((block / 60) % t.programs());
        if (block % 60 == 59) {
            ++round;
            for (int32_t i = 0; i < t.params(); ++i) t.set(i, RenderSetting(i, round));
        }
        if (block == kBlocks / 2) {
            t.mains(false);
            t.sampleRate(48000.0f);
            t.mains(true);
        }
        const int32_t n = kBlockSizes[static_cast<size_t>(block) % std::size(kBlockSizes)];
        for (int32_t f = 0; f < n; ++f) {
            for (int32_t c = 0; c < ins; ++c) inPtr[static_cast<size_t>(c)][f] = signal.next(c);
            signal.advance();
        }
        const bool accumulate = block % 5 == 4;
        for (int32_t c = 0; c < outs; ++c)
            for (int32_t f = 0; f < n; ++f)
                outPtr[static_cast<size_t>(c)][f] = accumulate ? 0.0625f * static_cast<float>(c + 1) : 0.0f;
        t.process(inPtr.data(), outPtr.data(), n, accumulate);
        for (int32_t f = 0; f < n; ++f)
            for (int32_t c = 0; c < outs; ++c)
                frames[static_cast<size_t>(f * outs + c)] = outPtr[static_cast<size_t>(c)][f];
        written = written && std::fwrite(frames.data(), sizeof(float), static_cast<size_t>(n * outs), out) ==
                                 static_cast<size_t>(n * outs);
    }
    t.mains(false);
    return written;
}

}  // namespace orveltest
