// Audio files through libsndfile: reading any format it knows, writing in a
// chosen one.
#pragma once

#include <sndfile.h>

#include <string>

namespace vst2host {

class AudioFile {
public:
    // Throws Failure (ExitInput) naming the file and the reason in plain words.
    static AudioFile openRead(const std::string& path);
    // Writes to an open descriptor (left open); throws Failure (ExitOutput).
    static AudioFile openWrite(int fd, const std::string& shownPath, SF_INFO info);

    AudioFile(AudioFile&& other) noexcept;
    AudioFile& operator=(AudioFile&&) = delete;
    ~AudioFile();

    const SF_INFO& info() const { return format; }
    // The frames the file's header announces; the same as info().frames unless
    // the file is cut short (libsndfile then counts only the frames present).
    sf_count_t announcedFrames() const { return announced; }
    // Reads up to `frames` interleaved frames; fewer only at the end of the file.
    sf_count_t read(float* interleaved, sf_count_t frames);
    // Throws Failure (ExitOutput) when not everything could be written. In an
    // integer sample format, samples beyond full scale are clipped and counted.
    void write(const float* interleaved, sf_count_t frames);
    long long clipped() const { return clippedSamples; }
    // The largest magnitude among the clipped samples (1 for none).
    float clippedPeak() const { return peak; }
    // Finishes the file (headers included); throws Failure (ExitOutput).
    void close();

private:
    AudioFile(SNDFILE* f, const SF_INFO& i, std::string p) : file(f), format(i), path(std::move(p)) {}
    SNDFILE* file = nullptr;
    SF_INFO format{};
    sf_count_t announced = 0;
    std::string path;
    bool integer = false;  // integer samples: clipped at full scale
    long long clippedSamples = 0;
    float peak = 1.0f;
};

// The message for an input that holds `held` of the `announced` frames.
std::string CutShort(const std::string& path, long long announced, long long held, int rate);

// The format to write OUT in: the container named by `containerName` (an
// extension such as "wav" or "flac"), else by OUT's extension, else (OUT has no
// extension) the input's; an extension libsndfile cannot write is an error.
// The sample format: the one named by `sampleName` ("pcm16", "float", ...),
// else the one the extension names (Opus, MP3), else the input's when the
// container takes it, else the container's first of float, 24-bit, 16-bit,
// Vorbis, MP3. Throws Failure (ExitUsage).
int OutputFormat(const SF_INFO& input, int channels, const std::string& outPath,
                 const std::string& containerName, const std::string& sampleName);

// The extensions of the formats libsndfile writes, for messages.
std::string WritableExtensions();

// The names accepted for sample formats, for --help.
std::string SampleFormatNames();

}  // namespace vst2host
