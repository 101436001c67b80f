/*
 * Reads and writes interleaved float audio through libsndfile. openRead checks the path, opens the
 * file, notes how many frames a truncated WAV or AIFF header claimed, and turns on normalisation;
 * openWrite opens on a descriptor, turns on clipping and marks integer formats so that write
 * counts out-of-range samples. OutputFormat picks container and sample format from --format, the
 * output's extension or the input. close must be called to learn of write errors; the destructor
 * closes silently.
 */
#include "host/AudioFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "host/Failure.h"
#include "host/TextMatch.h"

namespace vst2host {
namespace {

// The names --sample-format accepts, compared after Folded; SampleFormatNames lists them in this
// order.
struct NamedSubtype {
    const char* name;
    int subtype;
};
constexpr NamedSubtype kSubtypes[] = {
    {"pcm8", SF_FORMAT_PCM_S8},   {"u8", SF_FORMAT_PCM_U8},     {"pcm16", SF_FORMAT_PCM_16},
    {"pcm24", SF_FORMAT_PCM_24},  {"pcm32", SF_FORMAT_PCM_32},  {"float", SF_FORMAT_FLOAT},
    {"double", SF_FORMAT_DOUBLE}, {"vorbis", SF_FORMAT_VORBIS}, {"opus", SF_FORMAT_OPUS},
};

// Only a dot after the last '/' counts: "dir.d/file" and "file." give no extension, while ".wav"
// gives "wav".
std::string Extension(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return Folded(path.substr(dot + 1));
}

// What an extension asks for: a container, and the sample format when the
// extension names one too (".opus", ".mp3"). Container 0: none libsndfile knows.
struct Kind {
    int container = 0;
    int subtype = 0;
};

// Extensions for which libsndfile's own list gives another name or none.
struct NamedKind {
    const char* extension;
    Kind kind;
};
// Searched before libsndfile's own list in KindOf, so these entries take precedence.
constexpr NamedKind kExtraKinds[] = {
    {"ogg", {SF_FORMAT_OGG, 0}},
    {"oga", {SF_FORMAT_OGG, 0}},
    {"opus", {SF_FORMAT_OGG, SF_FORMAT_OPUS}},
    {"aif", {SF_FORMAT_AIFF, 0}},
    {"mp3", {SF_FORMAT_MPEG, SF_FORMAT_MPEG_LAYER_III}},
};

// Each major format is asked for by index and comes back with its format code, masked down to the
// container; entries without an extension are skipped.
template <class Visit>
void ForEachMajor(Visit visit) {
    int count = 0;
    sf_command(nullptr, SFC_GET_FORMAT_MAJOR_COUNT, &count, sizeof count);
    for (int i = 0; i < count; ++i) {
        SF_FORMAT_INFO info{};
        info.format = i;
        sf_command(nullptr, SFC_GET_FORMAT_MAJOR, &info, sizeof info);
        if (info.extension != nullptr) visit(std::string(info.extension), info.format & SF_FORMAT_TYPEMASK);
    }
}

// The lambda cannot stop the walk, so the `found.container == 0` guard keeps the first major
// format with the extension. Subtype stays 0 for these.
Kind KindOf(const std::string& extension) {
    if (extension.empty()) return {};
    for (const NamedKind& k : kExtraKinds)
        if (extension == k.extension) return k.kind;
    Kind found;
    ForEachMajor([&](const std::string& e, int container) {
        if (found.container == 0 && e == extension) found.container = container;
    });
    return found;
}

// sf_format_check only validates the combination; no file is opened.
bool Writable(int format, int channels, int rate) {
    SF_INFO probe{};
    probe.format = format;
    probe.channels = channels;
    probe.samplerate = rate;
    return sf_format_check(&probe) != 0;
}

// A sample format the container takes, 0 for none.
int AnySubtype(int container) {
    // Probed in this order with one channel at 48000 Hz; the first the container accepts is
    // returned.
    const int subtypes[] = {SF_FORMAT_PCM_16, SF_FORMAT_FLOAT,          SF_FORMAT_PCM_24, SF_FORMAT_VORBIS,
                            SF_FORMAT_OPUS,   SF_FORMAT_MPEG_LAYER_III, SF_FORMAT_ULAW,   SF_FORMAT_GSM610};
    for (int s : subtypes)
        if (Writable(container | s, 1, 48000)) return s;
    return 0;
}

// Bytes per frame of an uncompressed sample format; 0 for others.
int FrameBytes(const SF_INFO& info) {
    switch (info.format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_ULAW:
    case SF_FORMAT_ALAW: return info.channels;
    case SF_FORMAT_PCM_16: return 2 * info.channels;
    case SF_FORMAT_PCM_24: return 3 * info.channels;
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT: return 4 * info.channels;
    case SF_FORMAT_DOUBLE: return 8 * info.channels;
    default: return 0;
    }
}

// The frames a WAV or AIFF header announces when its sample data runs past the
// end of the file. libsndfile then shortens the length to what is there and
// says so only in its log: "data : N (should be M)" (WAV) or "SSND : N (should
// be M)" (AIFF, whose chunk has 8 bytes before the samples).
sf_count_t AnnouncedFrames(SNDFILE* f, const SF_INFO& info) {
    const int frameBytes = FrameBytes(info);
    if (frameBytes == 0) return info.frames;
    // The last byte is forced to 0 so the log is terminated even if it filled the buffer.
    std::vector<char> log(16384);
    sf_command(f, SFC_GET_LOG_INFO, log.data(), static_cast<int>(log.size()));
    log.back() = 0;
    const std::string text = log.data();
    for (const auto& [chunk, before] : {std::pair<const char*, long long>{"data : ", 0}, {"SSND : ", 8}}) {
        // Searching for a newline plus the chunk name matches it only at the start of a log line.
        const size_t at = text.find(std::string("\n") + chunk);
        if (at == std::string::npos) continue;
        long long said = 0, there = 0;
        if (std::sscanf(text.c_str() + at + 1 + std::strlen(chunk), "%lld (should be %lld)", &said, &there) !=
            2)
            continue;
        if (said <= there) continue;
        // 16-bit stereo WAV logging "data : 400000 (should be 100000)" announces 400000 / 4 =
        // 100000 frames; AIFF "SSND : 400008" gives (400008 - 8) / 4 = 100000. The result is never
        // below libsndfile's own count, and the first chunk that parses wins.
        return std::max<sf_count_t>(info.frames, (said - before) / frameBytes);
    }
    return info.frames;
}

}  // namespace

// `rate` divides, so it must not be 0; openRead refuses rates below 1. 96000 frames at 48000 Hz
// print as 2.000 s. Only the part after the path goes through the 200-byte buffer.
std::string CutShort(const std::string& path, long long announced, long long held, int rate) {
    char text[200];
    std::snprintf(text, sizeof text,
                  ": cut short: the header says %lld frames (%.3f s), the file holds %lld (%.3f s); "
                  "--accept-short renders what there is",
                  announced, static_cast<double>(announced) / rate, held, static_cast<double>(held) / rate);
    return path + text;
}

AudioFile AudioFile::openRead(const std::string& path) {
    struct stat st {};
    // stat first so a missing path or a folder gets its own message instead of libsndfile's.
    if (stat(path.c_str(), &st) != 0)
        throw Failure(ExitInput, path + ": " + (errno == ENOENT ? "no such file" : std::strerror(errno)));
    if (S_ISDIR(st.st_mode)) throw Failure(ExitInput, path + ": is a folder, not an audio file");
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (f == nullptr) {
        // sf_error(nullptr) reports why the last open failed.
        if (sf_error(nullptr) == SF_ERR_UNRECOGNISED_FORMAT || sf_error(nullptr) == SF_ERR_MALFORMED_FILE)
            throw Failure(ExitInput, path + ": not an audio file libsndfile reads");
        throw Failure(ExitInput, path + ": cannot read it (" + sf_strerror(nullptr) + ")");
    }
    // Built before the channel check so that, if it throws, the destructor still closes `f`.
    AudioFile file(f, info, path);
    if (info.channels < 1 || info.samplerate < 1)
        throw Failure(ExitInput, path + ": no channels or no sample rate in the file");
    file.announced = AnnouncedFrames(f, info);
    // Integer samples come normalised to -1..1; float files as they are.
    sf_command(f, SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
    return file;
}

AudioFile AudioFile::openWrite(int fd, const std::string& shownPath, SF_INFO info) {
    struct stat st {};
    // If fstat fails the output is treated as no pipe.
    const bool pipe = fstat(fd, &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode));
    // SF_FALSE leaves the descriptor open at sf_close; it stays the caller's to close.
    SNDFILE* f = sf_open_fd(fd, SFM_WRITE, &info, SF_FALSE);
    // Some containers need to go back and finish their header, which a pipe cannot.
    if (f == nullptr && pipe)
        throw Failure(ExitOutput, shownPath + ": " + sf_strerror(nullptr) +
                                      " (into a FIFO or socket, choose a container written in one go: "
                                      "--format au, caf, flac, ogg, raw or w64)");
    if (f == nullptr) throw Failure(ExitOutput, shownPath + ": " + sf_strerror(nullptr));
    // Integer formats clip what lies beyond full scale instead of wrapping round.
    sf_command(f, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    AudioFile file(f, info, shownPath);
    // Only PCM subtypes are marked; float, double and compressed output are not counted in write.
    switch (info.format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_PCM_16:
    case SF_FORMAT_PCM_24:
    case SF_FORMAT_PCM_32: file.integer = true; break;
    default: break;
    }
    return file;
}

// `other.file` is nulled so only one object closes the handle.
AudioFile::AudioFile(AudioFile&& other) noexcept
    : file(std::exchange(other.file, nullptr)),
      format(other.format),
      announced(other.announced),
      path(std::move(other.path)),
      integer(other.integer),
      clippedSamples(other.clippedSamples),
      peak(other.peak) {}

AudioFile::~AudioFile() {
    if (file != nullptr) sf_close(file);
}

// sf_readf_float may return fewer frames than asked, so it is called until done or it returns 0; a
// short count without an error means end of file.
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
    if (integer) {
        for (sf_count_t i = 0; i < frames * format.channels; ++i) {
            const float m = std::fabs(interleaved[i]);
            // NaN also counts, since the negated test is true for it; std::max keeps `peak` then.
            // Writing 1.5 and -2.0 adds 2 to clippedSamples and sets peak to 2.0.
            if (!(m <= 1.0f)) {
                ++clippedSamples;
                peak = std::max(peak, m);
            }
        }
    }
    // A partial write counts as a failure.
    if (sf_writef_float(file, interleaved, frames) != frames)
        throw Failure(ExitOutput, path + ": " + sf_strerror(file));
}

void AudioFile::close() {
    // Exchanged first so a second close and the destructor do nothing.
    SNDFILE* f = std::exchange(file, nullptr);
    if (f == nullptr) return;
    sf_write_sync(f);
    // The error and its text are taken before sf_close, after which the handle cannot be asked;
    // the file is closed before the throw.
    const int err = sf_error(f);
    const std::string why = sf_strerror(f);
    if (sf_close(f) != 0 || err != SF_ERR_NO_ERROR) throw Failure(ExitOutput, path + ": " + why);
}

std::string WritableExtensions() {
    std::string names;
    auto add = [&](const std::string& e, Kind k) {
        const int subtype = k.subtype != 0 ? k.subtype : AnySubtype(k.container);
        if (subtype == 0 || !Writable(k.container | subtype, 1, 48000)) return;
        // Pieces are stored as " e," so the search matches whole names only and skips duplicates
        // from both lists. " wav, aiff," then loses its last comma and first space: "wav, aiff".
        if (names.find(" " + e + ",") != std::string::npos) return;
        names += " " + e + ",";
    };
    ForEachMajor([&](const std::string& e, int container) { add(e, {container, 0}); });
    for (const NamedKind& k : kExtraKinds) add(k.extension, k.kind);
    if (names.empty()) return names;
    names.pop_back();
    return names.substr(1);
}

// Container precedence: --format, else the output's extension, else the input's container. An
// unknown name or extension throws with the list of writable extensions.
int OutputFormat(const SF_INFO& input, int channels, const std::string& outPath,
                 const std::string& containerName, const std::string& sampleName) {
    const int inContainer = input.format & SF_FORMAT_TYPEMASK;
    Kind kind{inContainer, 0};
    if (!containerName.empty()) {
        kind = KindOf(Folded(containerName));
        if (kind.container == 0)
            throw Failure(ExitUsage, "--format " + containerName +
                                         ": not a format libsndfile writes (it writes " +
                                         WritableExtensions() + ")");
    } else if (const std::string extension = Extension(outPath); !extension.empty()) {
        kind = KindOf(extension);
        if (kind.container == 0)
            throw Failure(ExitUsage, outPath + ": libsndfile writes no format with the extension ." +
                                         extension + " (it writes " + WritableExtensions() +
                                         "; or choose one with --format)");
    }
    const int container = kind.container;
    // The input's byte order is kept only when the container stays the same; otherwise 0 leaves
    // the default.
    const int endian = container == inContainer ? input.format & SF_FORMAT_ENDMASK : 0;
    // A named sample format must fit the container, channels and rate, or it is refused instead of
    // replaced.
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
    std::vector<int> candidates;
    if (kind.subtype != 0) candidates.push_back(kind.subtype);
    // Tried in order: the extension's own subtype (as for .opus), the input's, float, pcm24,
    // pcm16, vorbis, mp3. A float WAV rendered to a container that refuses float, as FLAC does in
    // libsndfile, gets pcm24.
    candidates.insert(candidates.end(), {input.format & SF_FORMAT_SUBMASK, SF_FORMAT_FLOAT, SF_FORMAT_PCM_24,
                                         SF_FORMAT_PCM_16, SF_FORMAT_VORBIS, SF_FORMAT_MPEG_LAYER_III});
    for (int subtype : candidates)
        if (Writable(container | subtype | endian, channels, input.samplerate))
            return container | subtype | endian;
    throw Failure(ExitUsage, outPath + ": libsndfile cannot write this format with " +
                                 std::to_string(channels) + " channels at " +
                                 std::to_string(input.samplerate) + " Hz");
}

// Joined with ", " in kSubtypes order, for messages.
std::string SampleFormatNames() {
    std::string names;
    for (const NamedSubtype& s : kSubtypes) names += (names.empty() ? "" : ", ") + std::string(s.name);
    return names;
}

}  // namespace vst2host
