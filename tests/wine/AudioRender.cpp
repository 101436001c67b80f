// audio_render LIBRARY OUTPUT: drives a VST 2 plug-in library as a host does
// (parameters, programs, blocks of varying size, replacing and accumulating
// processing) with a generated signal, and writes what comes out as raw 32-bit
// floats, frame by frame. The same source is built for Linux and for Windows;
// the signal and the host's calls depend on nothing but integer arithmetic and
// exact float operations, so both builds feed a plug-in the same bits.
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <vector>

#include "PluginLibrary.h"

namespace {

constexpr float kSampleRate = 44100.0f;
constexpr int32_t kMaxBlock = 1024;
constexpr int32_t kBlockSizes[] = {512, 1, 17, 64, 1024, 300, 128, 2};
constexpr int kBlocks = 480;  // about 3.5 s of audio

// Same bits on every platform: xorshift noise, a square wave and clicks, each
// a sum of exactly representable floats.
class Signal {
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
float Setting(int32_t i, int r) { return static_cast<float>((i * 7919 + r * 104729) % 1001) / 1000.0f; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: audio_render LIBRARY OUTPUT\n", stderr);
        return 2;
    }
    vst2host::PluginLibrary lib;
    if (!lib.load(argv[1])) {
        std::fprintf(stderr, "audio_render: %s\n", lib.error().c_str());
        return 2;
    }
    vst2host::HostState host;
    vst2::AEffect* e = vst2host::CreateInstance(lib.entry(), host);
    if (e == nullptr || e->numInputs < 1 || e->numOutputs < 1) {
        std::fprintf(stderr, "audio_render: %s gave no usable instance\n", argv[1]);
        return 2;
    }
    std::FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr) {
        std::fprintf(stderr, "audio_render: cannot write %s\n", argv[2]);
        return 2;
    }

    const int32_t ins = e->numInputs, outs = e->numOutputs;
    std::vector<std::vector<float>> inBuf(static_cast<size_t>(ins), std::vector<float>(kMaxBlock));
    std::vector<std::vector<float>> outBuf(static_cast<size_t>(outs), std::vector<float>(kMaxBlock));
    std::vector<float*> inPtr, outPtr;
    for (auto& b : inBuf) inPtr.push_back(b.data());
    for (auto& b : outBuf) outPtr.push_back(b.data());
    std::vector<float> frames(static_cast<size_t>(kMaxBlock) * static_cast<size_t>(outs));

    vst2host::Dispatch(e, vst2::effOpen);
    vst2host::Dispatch(e, vst2::effSetSampleRate, 0, 0, nullptr, kSampleRate);
    vst2host::Dispatch(e, vst2::effSetBlockSize, 0, kMaxBlock);
    for (int32_t i = 0; i < e->numParams; ++i) e->setParameter(e, i, Setting(i, 0));
    vst2host::Dispatch(e, vst2::effMainsChanged, 0, 1);

    Signal signal;
    int round = 0;
    for (int block = 0; block < kBlocks; ++block) {
        // Every so often a host change: a program, or a new setting of every parameter.
        if (block % 60 == 30) vst2host::Dispatch(e, vst2::effSetProgram, 0, (block / 60) % e->numPrograms);
        if (block % 60 == 59) {
            ++round;
            for (int32_t i = 0; i < e->numParams; ++i) e->setParameter(e, i, Setting(i, round));
        }
        if (block == kBlocks / 2) {  // a stop and a restart at another rate
            vst2host::Dispatch(e, vst2::effMainsChanged, 0, 0);
            vst2host::Dispatch(e, vst2::effSetSampleRate, 0, 0, nullptr, 48000.0f);
            vst2host::Dispatch(e, vst2::effMainsChanged, 0, 1);
        }
        const int32_t n = kBlockSizes[block % std::size(kBlockSizes)];
        for (int32_t f = 0; f < n; ++f) {
            for (int32_t c = 0; c < ins; ++c) inBuf[static_cast<size_t>(c)][static_cast<size_t>(f)] = signal.next(c);
            signal.advance();
        }
        const bool accumulate = block % 5 == 4;
        for (int32_t c = 0; c < outs; ++c)
            for (int32_t f = 0; f < n; ++f)
                outBuf[static_cast<size_t>(c)][static_cast<size_t>(f)] = accumulate ? 0.0625f * static_cast<float>(c + 1) : 0.0f;
        if (accumulate)
            e->process(e, inPtr.data(), outPtr.data(), n);
        else
            e->processReplacing(e, inPtr.data(), outPtr.data(), n);
        for (int32_t f = 0; f < n; ++f)
            for (int32_t c = 0; c < outs; ++c)
                frames[static_cast<size_t>(f * outs + c)] = outBuf[static_cast<size_t>(c)][static_cast<size_t>(f)];
        std::fwrite(frames.data(), sizeof(float), static_cast<size_t>(n * outs), out);
    }
    vst2host::Dispatch(e, vst2::effMainsChanged, 0, 0);
    vst2host::Dispatch(e, vst2::effClose);
    return std::fclose(out) == 0 ? 0 : 2;
}
