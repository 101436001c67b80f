#include "host/RenderCommand.h"

#include <sys/stat.h>
#include <unistd.h>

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
#include "host/Settings.h"

namespace vst2host {
namespace {

// Planar buffers for the plug-in and the pointer tables it is handed.
struct Planar {
    Planar(int channels, int frames)
        : data(static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(frames))) {
        for (auto& c : data) pointers.push_back(c.data());
    }
    std::vector<std::vector<float>> data;
    std::vector<float*> pointers;
};

std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Refuses an output that would destroy an input or another output.
void CheckOutputs(const std::vector<std::string>& inputs, const std::vector<std::string>& outputs) {
    for (size_t i = 0; i < outputs.size(); ++i) {
        if (outputs[i] == "-")
            throw Failure(ExitUsage, "OUT \"-\": orvel-host writes audio to files only; give a file name");
        for (const std::string& in : inputs)
            if (SameFile(in, outputs[i]))
                throw Failure(ExitOutput, outputs[i] + " is the input file " + in +
                                              ": give another output (nothing written)");
        for (size_t k = 0; k < i; ++k)
            if (outputs[k] == outputs[i])
                throw Failure(ExitUsage, "two inputs would both be written to " + outputs[i]);
    }
}

void RenderFile(const RenderOptions& o, const std::string& input, const std::string& output) {
    AudioFile in = AudioFile::openRead(input);
    const SF_INFO inInfo = in.info();

    PluginInstance plugin(o.plugin);
    const std::vector<int> feed = MapInputs(inInfo.channels, plugin.inputs(), o.channels);
    const int outChannels = plugin.outputs();
    if (outChannels < 1) throw Failure(ExitPlugin, o.plugin + ": the plug-in has no audio outputs");

    plugin.host().processLevel = vst2::kVstProcessLevelOffline;
    plugin.prepare(static_cast<float>(inInfo.samplerate), o.block);
    ApplySettings(plugin, o.program, o.sets);

    SF_INFO outInfo{};
    outInfo.samplerate = inInfo.samplerate;
    outInfo.channels = outChannels;
    outInfo.format = OutputFormat(inInfo, outChannels, output, o.container, o.sampleFormat);
    PendingFile pending(output);
    AudioFile out = AudioFile::openWrite(pending.descriptor(), output, outInfo);

    const auto frames = static_cast<size_t>(o.block);
    std::vector<float> interleavedIn(frames * static_cast<size_t>(inInfo.channels));
    std::vector<float> interleavedOut(frames * static_cast<size_t>(outChannels));
    Planar pluginIn(plugin.inputs(), o.block), pluginOut(outChannels, o.block);

    Progress progress(stderr, isatty(STDERR_FILENO) != 0, "render");
    const double total = inInfo.frames > 0 ? static_cast<double>(inInfo.frames) : 0.0;
    double done = 0.0;
    plugin.resume();
    if (o.preroll) Preroll(plugin, inInfo.samplerate, o.block);
    while (!Interrupted()) {
        const auto n = static_cast<size_t>(in.read(interleavedIn.data(), o.block));
        if (n == 0) break;
        for (size_t c = 0; c < feed.size(); ++c)
            for (size_t i = 0; i < n; ++i)
                pluginIn.data[c][i] =
                    interleavedIn[i * static_cast<size_t>(inInfo.channels) + static_cast<size_t>(feed[c])];
        plugin.process(pluginIn.pointers.data(), pluginOut.pointers.data(), static_cast<int32_t>(n));
        for (size_t c = 0; c < static_cast<size_t>(outChannels); ++c)
            for (size_t i = 0; i < n; ++i)
                interleavedOut[i * static_cast<size_t>(outChannels) + c] = pluginOut.data[c][i];
        out.write(interleavedOut.data(), static_cast<sf_count_t>(n));
        done += static_cast<double>(n);
        if (total > 0.0) progress.update(done / total);
        if (n < frames) break;
    }
    plugin.suspend();
    progress.finish();
    if (Interrupted()) throw Failure(ExitInterrupted, "interrupted: " + output + " not written");
    out.close();
    pending.commit();
    if (out.clipped() > 0)
        std::fprintf(
            stderr, "orvel-host: warning: %s: %lld samples clipped at full scale (peak %+.2f dBFS)\n",
            output.c_str(), out.clipped(), 20.0 * std::log10(static_cast<double>(out.clippedPeak())));
}

}  // namespace

int RunRender(const RenderOptions& o) {
    std::vector<std::string> outputs;
    if (o.outDir.empty()) {
        outputs.push_back(o.output);
    } else {
        for (const std::string& in : o.inputs) outputs.push_back(o.outDir + "/" + BaseName(in));
    }
    CheckOutputs(o.inputs, outputs);
    // The folder of a batch is made when missing (one level: a mistyped parent stays an error).
    if (!o.outDir.empty() && mkdir(o.outDir.c_str(), 0777) != 0 && errno != EEXIST)
        throw Failure(ExitOutput, o.outDir + ": " + std::strerror(errno));
    for (size_t i = 0; i < o.inputs.size() && !Interrupted(); ++i) RenderFile(o, o.inputs[i], outputs[i]);
    if (Interrupted()) throw Failure(ExitInterrupted, "interrupted");
    return ExitOk;
}

}  // namespace vst2host
