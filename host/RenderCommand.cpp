#include "RenderCommand.h"

#include <unistd.h>

#include <vector>

#include "AudioFile.h"
#include "ChannelMap.h"
#include "Failure.h"
#include "Interrupt.h"
#include "PendingFile.h"
#include "PluginInstance.h"
#include "Progress.h"
#include "Settings.h"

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

}  // namespace

int RunRender(const RenderOptions& o) {
    AudioFile in = AudioFile::openRead(o.input);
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
    outInfo.format = OutputFormat(inInfo, outChannels, o.output, o.container, o.sampleFormat);
    PendingFile pending(o.output);
    AudioFile out = AudioFile::openWrite(pending.descriptor(), o.output, outInfo);

    const auto frames = static_cast<size_t>(o.block);
    std::vector<float> interleavedIn(frames * static_cast<size_t>(inInfo.channels));
    std::vector<float> interleavedOut(frames * static_cast<size_t>(outChannels));
    Planar pluginIn(plugin.inputs(), o.block), pluginOut(outChannels, o.block);

    Progress progress(stderr, isatty(STDERR_FILENO) != 0, "render");
    const double total = inInfo.frames > 0 ? static_cast<double>(inInfo.frames) : 0.0;
    double done = 0.0;
    plugin.resume();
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
    if (Interrupted()) throw Failure(ExitInterrupted, "interrupted: " + o.output + " not written");
    out.close();
    pending.commit();
    return ExitOk;
}

}  // namespace vst2host
