// Audio files through libsndfile: reading any format it knows, writing in a
// chosen one.
#pragma once

#include <sndfile.h>

#include <string>

namespace vst2host {

class AudioFile {
public:
    // Throws Failure (ExitInput) naming the file and the reason.
    static AudioFile openRead(const std::string& path);
    // Writes to an open descriptor (left open); throws Failure (ExitOutput).
    static AudioFile openWrite(int fd, const std::string& shownPath, SF_INFO info);

    AudioFile(AudioFile&& other) noexcept;
    AudioFile& operator=(AudioFile&&) = delete;
    ~AudioFile();

    const SF_INFO& info() const { return format; }
    // Reads up to `frames` interleaved frames; fewer only at the end of the file.
    sf_count_t read(float* interleaved, sf_count_t frames);
    // Throws Failure (ExitOutput) when not everything could be written.
    void write(const float* interleaved, sf_count_t frames);
    // Finishes the file (headers included); throws Failure (ExitOutput).
    void close();

private:
    AudioFile(SNDFILE* f, const SF_INFO& i, std::string p) : file(f), format(i), path(std::move(p)) {}
    SNDFILE* file = nullptr;
    SF_INFO format{};
    std::string path;
};

// The format to write OUT in: the container named by `containerName` (an
// extension such as "wav" or "flac"), else by OUT's extension when libsndfile
// knows it, else the input's; the sample format named by `sampleName` ("pcm16",
// "float", ...), else the input's when the container takes it, else the
// container's first of float, 24-bit, 16-bit, Vorbis. Throws Failure (ExitUsage).
int OutputFormat(const SF_INFO& input, int channels, const std::string& outPath,
                 const std::string& containerName, const std::string& sampleName);

// The names accepted for sample formats, for --help.
std::string SampleFormatNames();

}  // namespace vst2host
