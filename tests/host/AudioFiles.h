// Generated audio files for the tests, written and read with libsndfile.
#pragma once

#include <sndfile.h>

#include <string>
#include <vector>

namespace hosttest {

struct Audio {
    int channels = 0;
    int rate = 0;
    int format = 0;
    std::vector<float> samples;  // interleaved
    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    float at(size_t frame, int channel) const {
        return samples[frame * static_cast<size_t>(channels) + static_cast<size_t>(channel)];
    }
};

// Uniform noise in -0.5..0.5, reproducible from the seed.
Audio Noise(int channels, int rate, size_t frames, unsigned seed,
            int format = SF_FORMAT_WAV | SF_FORMAT_FLOAT);

void WriteAudio(const std::string& path, const Audio& audio);
// Throws when the file cannot be read.
Audio ReadAudio(const std::string& path);

}  // namespace hosttest
