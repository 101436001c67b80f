/*
 * Renders each input file through its own plug-in instance into its output. All outputs are
 * checked before any work starts. For each file, the input is opened and its channels mapped, and
 * the plug-in is prepared offline and given its settings. Output goes into a PendingFile whose
 * commit is reached only after the audio is fully written and checked. The block loop turns
 * interleaved file frames into planar buffers and drops the plug-in's first `latency` frames.
 * After the input it feeds silence until the frames written equal the frames read plus the tail.
 */
#include "host/RenderCommand.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/AudioFile.h"
#include "host/ChannelMap.h"
#include "host/Failure.h"
#include "host/Interrupt.h"
#include "host/PendingFile.h"
#include "host/PluginInstance.h"
#include "host/Preroll.h"
#include "host/Progress.h"
#include "host/SameFile.h"
#include "host/SampleRates.h"
#include "host/Settings.h"

namespace vst2host {
namespace {

// Planar buffers for the plug-in and the pointer tables it is handed.
struct Planar {
    // The pointers are taken once every channel vector has its final size, and `data` is never
    // resized afterwards, so the pointers stay valid.
    Planar(int channels, int frames)
        : data(static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(frames))) {
        for (auto& c : data) pointers.push_back(c.data());
    }
    std::vector<std::vector<float>> data;
    std::vector<float*> pointers;
};

// Returns the text after the last '/', or the whole path when there is none. For example,
// "x/a.wav" gives "a.wav".
std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Refuses an output that would destroy an input or another output.
void CheckOutputs(const std::vector<std::string>& inputs, const std::vector<std::string>& outputs,
                  bool noClobber) {
    for (size_t i = 0; i < outputs.size(); ++i) {
        if (outputs[i] == "-")
            throw Failure(ExitUsage, "OUT \"-\": orvel-host writes audio to files only; give a file name");
        for (const std::string& in : inputs)
            if (SameFile(in, outputs[i]))
                throw Failure(ExitOutput, outputs[i] + " is the input file " + in +
                                              ": give another output (nothing written)");
        CheckOutput(outputs[i], noClobber);
        // Only earlier outputs are compared, so each duplicate is reported once. For example,
        // "x/a.wav" and "y/a.wav" in a batch both become OUTDIR/a.wav.
        for (size_t k = 0; k < i; ++k)
            if (outputs[k] == outputs[i])
                throw Failure(ExitUsage, "two inputs would both be written to " + outputs[i]);
    }
}

void RenderFile(const RenderOptions& o, const std::string& input, const std::string& output) {
    AudioFile in = AudioFile::openRead(input);
    const SF_INFO inInfo = in.info();
    if (!RateAllowed(inInfo.samplerate))
        throw Failure(ExitInput, input + ": sample rate " + std::to_string(inInfo.samplerate) + " Hz; " +
                                     RateRange() + " (resample the file first)");
    // The header announces more frames than the file holds. This is fatal unless acceptShort is
    // set. The warning shows the message only up to "; --accept", or all of it when that text is
    // absent.
    if (in.announcedFrames() > inInfo.frames) {
        const std::string message = CutShort(input, in.announcedFrames(), inInfo.frames, inInfo.samplerate);
        if (!o.acceptShort) throw Failure(ExitInput, message);
        std::fprintf(stderr, "orvel-host: warning: %s\n",
                     message.substr(0, message.find("; --accept")).c_str());
    }

    PluginInstance plugin(o.plugin);
    // feed[c] is the file channel that feeds plug-in input c; the loop below reads it that way
    // when de-interleaving.
    const std::vector<int> feed = MapInputs(inInfo.channels, plugin.inputs(), o.channels);
    const int outChannels = plugin.outputs();
    if (outChannels < 1) throw Failure(ExitPlugin, o.plugin + ": the plug-in has no audio outputs");

    // This is set before prepare and resume, so any process-level query the plug-in makes from
    // then on is answered as offline.
    plugin.host().processLevel = vst2::kVstProcessLevelOffline;
    plugin.prepare(static_cast<float>(inInfo.samplerate), o.block);
    ApplySettings(plugin, o.program, o.sets);

    SF_INFO outInfo{};
    outInfo.samplerate = inInfo.samplerate;
    outInfo.channels = outChannels;
    outInfo.format = OutputFormat(inInfo, outChannels, output, o.container, o.sampleFormat);
    PendingFile pending(output, o.noClobber);
    AudioFile out = AudioFile::openWrite(pending.descriptor(), output, outInfo);

    const auto frames = static_cast<size_t>(o.block);
    std::vector<float> interleavedIn(frames * static_cast<size_t>(inInfo.channels));
    std::vector<float> interleavedOut(frames * static_cast<size_t>(outChannels));
    // Plug-in inputs beyond feed.size() are never written and keep the zeros they were created
    // with.
    Planar pluginIn(plugin.inputs(), o.block), pluginOut(outChannels, o.block);

    plugin.resume();
    if (o.preroll) Preroll(plugin, inInfo.samplerate, o.block);
    // The output lines up with the input: the first `latency` frames out are the
    // plug-in's delay and are dropped, and as many frames of silence follow the
    // input, with the tail after them.
    const long long latency = plugin.latency();
    if (latency > 0)
        std::fprintf(stderr,
                     "orvel-host: %s: the plug-in's latency of %lld frames (%.1f ms) is compensated\n",
                     output.c_str(), latency, 1000.0 * static_cast<double>(latency) / inInfo.samplerate);
    // The tail in frames. For example, 1.5 s at 44100 Hz gives 66150.
    const long long tail = std::llround(o.tail * inInfo.samplerate);
    Progress progress(stderr, isatty(STDERR_FILENO) != 0, "render");
    // With no known frame count, total stays 0 and the progress bar is never updated.
    const double total = inInfo.frames > 0 ? static_cast<double>(inInfo.frames + tail) : 0.0;
    long long read = 0, written = 0, skip = latency;
    bool ended = false;
    while (!Interrupted()) {
        size_t n = 0;
        if (!ended) {
            n = static_cast<size_t>(in.read(interleavedIn.data(), o.block));
            read += static_cast<long long>(n);
            // A short read marks the end of the input. From the next pass on, the loop feeds
            // silence.
            ended = n < frames;
            for (size_t c = 0; c < feed.size(); ++c)
                for (size_t i = 0; i < n; ++i)
                    pluginIn.data[c][i] = interleavedIn[i * static_cast<size_t>(inInfo.channels) +
                                                        static_cast<size_t>(feed[c])];
        } else {
            // needed is the frames still owed to the output plus the latency still to drop. For
            // example, take 1000 frames in 512-frame blocks with latency 64 and no tail. The first
            // block writes 448 and the second writes 488, leaving 64. One more block of 64 silent
            // frames brings written to 1000, and then needed is 0.
            const long long needed = read + tail - written + skip;
            if (needed <= 0) break;
            n = static_cast<size_t>(std::min<long long>(o.block, needed));
            for (auto& c : pluginIn.data) std::fill_n(c.begin(), n, 0.0f);
        }
        // This is reached only when a read returns nothing right after a full block. `ended` is
        // already set, so the next pass pads.
        if (n == 0) continue;
        plugin.process(pluginIn.pointers.data(), pluginOut.pointers.data(), static_cast<int32_t>(n));
        // first is the part of this block still counted as latency and dropped.
        const auto first = static_cast<size_t>(std::min<long long>(skip, static_cast<long long>(n)));
        skip -= static_cast<long long>(first);
        size_t count = n - first;
        // Once the input has ended, the count is capped so that written never passes read + tail.
        if (ended)
            count = static_cast<size_t>(
                std::min<long long>(static_cast<long long>(count), read + tail - written));
        for (size_t c = 0; c < static_cast<size_t>(outChannels); ++c)
            for (size_t i = 0; i < count; ++i)
                interleavedOut[i * static_cast<size_t>(outChannels) + c] = pluginOut.data[c][first + i];
        out.write(interleavedOut.data(), static_cast<sf_count_t>(count));
        written += static_cast<long long>(count);
        if (total > 0.0) progress.update(static_cast<double>(written) / total);
    }
    // The plug-in is suspended and the bar cleared before any throw below.
    plugin.suspend();
    progress.finish();
    if (Interrupted()) throw Failure(ExitInterrupted, "interrupted: " + output + " not written");
    // Formats whose header length libsndfile trusts show a cut only at the end.
    if (read < inInfo.frames && !o.acceptShort)
        throw Failure(ExitInput,
                      CutShort(input, inInfo.frames, read, inInfo.samplerate) + " (nothing written)");
    out.close();
    pending.commit();
    // The peak is reported in dBFS. For example, a peak of 1.5 gives 20 × log10(1.5) ≈ +3.52 dBFS.
    if (out.clipped() > 0)
        std::fprintf(
            stderr, "orvel-host: warning: %s: %lld samples clipped at full scale (peak %+.2f dBFS)\n",
            output.c_str(), out.clipped(), 20.0 * std::log10(static_cast<double>(out.clippedPeak())));
}

}  // namespace

int RunRender(const RenderOptions& o) {
    std::vector<std::string> outputs;
    // Without outDir there is one output for the first input. With outDir, each input keeps its
    // base name inside that folder.
    if (o.outDir.empty()) {
        outputs.push_back(o.output);
    } else {
        for (const std::string& in : o.inputs) outputs.push_back(o.outDir + "/" + BaseName(in));
    }
    // Every output is checked before the folder is made or any file is rendered, so a bad name in
    // a batch stops the run before its first file.
    CheckOutputs(o.inputs, outputs, o.noClobber);
    // The folder of a batch is made when missing (one level: a mistyped parent stays an error).
    if (!o.outDir.empty() && mkdir(o.outDir.c_str(), 0777) != 0 && errno != EEXIST)
        throw Failure(ExitOutput, o.outDir + ": " + std::strerror(errno));
    // Files rendered before an interrupt are already committed and stay.
    for (size_t i = 0; i < o.inputs.size() && !Interrupted(); ++i) RenderFile(o, o.inputs[i], outputs[i]);
    if (Interrupted()) throw Failure(ExitInterrupted, "interrupted");
    return ExitOk;
}

}  // namespace vst2host
