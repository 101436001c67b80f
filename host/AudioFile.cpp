#include "AudioFile.h"

#include <cctype>
#include <cstring>
#include <utility>

#include "Failure.h"
#include "TextMatch.h"

namespace vst2host {
namespace {

struct NamedSubtype {
    const char* name;
    int subtype;
};
constexpr NamedSubtype kSubtypes[] = {
    {"pcm8", SF_FORMAT_PCM_S8},   {"u8", SF_FORMAT_PCM_U8},     {"pcm16", SF_FORMAT_PCM_16},
    {"pcm24", SF_FORMAT_PCM_24},  {"pcm32", SF_FORMAT_PCM_32},  {"float", SF_FORMAT_FLOAT},
    {"double", SF_FORMAT_DOUBLE}, {"vorbis", SF_FORMAT_VORBIS}, {"opus", SF_FORMAT_OPUS},
};

std::string Extension(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return Folded(path.substr(dot + 1));
}

// The container libsndfile writes for an extension, 0 when it knows none.
int ContainerOf(const std::string& extension) {
    if (extension.empty()) return 0;
    // libsndfile names a few containers by a less common extension.
    if (extension == "ogg") return SF_FORMAT_OGG;
    if (extension == "aif") return SF_FORMAT_AIFF;
    int count = 0;
    sf_command(nullptr, SFC_GET_FORMAT_MAJOR_COUNT, &count, sizeof count);
    for (int i = 0; i < count; ++i) {
        SF_FORMAT_INFO info{};
        info.format = i;
        sf_command(nullptr, SFC_GET_FORMAT_MAJOR, &info, sizeof info);
        if (info.extension != nullptr && extension == info.extension) return info.format & SF_FORMAT_TYPEMASK;
    }
    return 0;
}

bool Writable(int format, int channels, int rate) {
    SF_INFO probe{};
    probe.format = format;
    probe.channels = channels;
    probe.samplerate = rate;
    return sf_format_check(&probe) != 0;
}

}  // namespace

AudioFile AudioFile::openRead(const std::string& path) {
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (f == nullptr) throw Failure(ExitInput, path + ": " + sf_strerror(nullptr));
    AudioFile file(f, info, path);
    if (info.channels < 1 || info.samplerate < 1)
        throw Failure(ExitInput, path + ": no channels or no sample rate in the file");
    // Integer samples come normalised to -1..1; float files as they are.
    sf_command(f, SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
    return file;
}

AudioFile AudioFile::openWrite(int fd, const std::string& shownPath, SF_INFO info) {
    SNDFILE* f = sf_open_fd(fd, SFM_WRITE, &info, SF_FALSE);
    if (f == nullptr) throw Failure(ExitOutput, shownPath + ": " + sf_strerror(nullptr));
    // Integer formats clip what lies beyond full scale instead of wrapping round.
    sf_command(f, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    return AudioFile(f, info, shownPath);
}

AudioFile::AudioFile(AudioFile&& other) noexcept
    : file(std::exchange(other.file, nullptr)), format(other.format), path(std::move(other.path)) {}

AudioFile::~AudioFile() {
    if (file != nullptr) sf_close(file);
}

sf_count_t AudioFile::read(float* interleaved, sf_count_t frames) {
    sf_count_t done = 0;
    while (done < frames) {
        const sf_count_t n = sf_readf_float(file, interleaved + done * format.channels, frames - done);
        if (n <= 0) break;
        done += n;
    }
    if (done < frames && sf_error(file) != SF_ERR_NO_ERROR)
        throw Failure(ExitInput, path + ": " + sf_strerror(file));
    return done;
}

void AudioFile::write(const float* interleaved, sf_count_t frames) {
    if (sf_writef_float(file, interleaved, frames) != frames)
        throw Failure(ExitOutput, path + ": " + sf_strerror(file));
}

void AudioFile::close() {
    SNDFILE* f = std::exchange(file, nullptr);
    if (f == nullptr) return;
    sf_write_sync(f);
    const int err = sf_error(f);
    const std::string why = sf_strerror(f);
    if (sf_close(f) != 0 || err != SF_ERR_NO_ERROR) throw Failure(ExitOutput, path + ": " + why);
}

int OutputFormat(const SF_INFO& input, int channels, const std::string& outPath,
                 const std::string& containerName, const std::string& sampleName) {
    const int inContainer = input.format & SF_FORMAT_TYPEMASK;
    int container = inContainer;
    if (!containerName.empty()) {
        container = ContainerOf(Folded(containerName));
        if (container == 0)
            throw Failure(ExitUsage, "--format " + containerName + ": not a format libsndfile writes");
    } else if (const int byExtension = ContainerOf(Extension(outPath)); byExtension != 0) {
        container = byExtension;
    }
    const int endian = container == inContainer ? input.format & SF_FORMAT_ENDMASK : 0;
    if (!sampleName.empty()) {
        for (const NamedSubtype& s : kSubtypes) {
            if (Folded(sampleName) != s.name) continue;
            if (!Writable(container | s.subtype | endian, channels, input.samplerate))
                throw Failure(ExitUsage,
                              "--sample-format " + sampleName + ": the output format cannot hold it");
            return container | s.subtype | endian;
        }
        throw Failure(ExitUsage,
                      "--sample-format " + sampleName + ": expected one of " + SampleFormatNames());
    }
    const int candidates[] = {input.format & SF_FORMAT_SUBMASK, SF_FORMAT_FLOAT, SF_FORMAT_PCM_24,
                              SF_FORMAT_PCM_16, SF_FORMAT_VORBIS};
    for (int subtype : candidates)
        if (Writable(container | subtype | endian, channels, input.samplerate))
            return container | subtype | endian;
    throw Failure(ExitUsage, outPath + ": libsndfile cannot write this format with " +
                                 std::to_string(channels) + " channels at " +
                                 std::to_string(input.samplerate) + " Hz");
}

std::string SampleFormatNames() {
    std::string names;
    for (const NamedSubtype& s : kSubtypes) names += (names.empty() ? "" : ", ") + std::string(s.name);
    return names;
}

}  // namespace vst2host
