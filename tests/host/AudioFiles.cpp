/*
 * Makes reproducible noise and moves Audio buffers to and from files with libsndfile. Noise fills
 * interleaved samples from a seeded generator, and WriteAudio writes them with the buffer's
 * channel count, rate and format. ReadAudio sizes a buffer from the file's header before reading
 * into it. A file that will not open raises runtime_error with the path and libsndfile's message.
 */
#include "tests/host/AudioFiles.h"

#include <random>
#include <stdexcept>

namespace hosttest {

Audio Noise(int channels, int rate, size_t frames, unsigned seed, int format) {
    Audio a{channels, rate, format, std::vector<float>(frames * static_cast<size_t>(channels))};
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> level(-0.5f, 0.5f);
    for (float& s : a.samples) s = level(random);
    return a;
}

void WriteAudio(const std::string& path, const Audio& audio) {
    SF_INFO info{};
    info.channels = audio.channels;
    info.samplerate = audio.rate;
    info.format = audio.format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (f == nullptr) throw std::runtime_error(path + ": " + sf_strerror(nullptr));
    sf_writef_float(f, audio.samples.data(), static_cast<sf_count_t>(audio.frames()));
    sf_close(f);
}

Audio ReadAudio(const std::string& path) {
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (f == nullptr) throw std::runtime_error(path + ": " + sf_strerror(nullptr));
    Audio a{info.channels, info.samplerate, info.format,
            std::vector<float>(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels))};
    sf_readf_float(f, a.samples.data(), info.frames);
    sf_close(f);
    return a;
}

}  // namespace hosttest
