#include "host/ResponseCommand.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/Failure.h"
#include "host/PendingFile.h"
#include "host/PluginInstance.h"
#include "host/Preroll.h"
#include "host/ResponseChart.h"
#include "host/ResponseMeasure.h"
#include "host/Settings.h"
#include "host/TextMatch.h"

namespace vst2host {
namespace {

constexpr int kGridPoints = 256;
// Long enough for the slowest decay an equaliser makes within 10 Hz..20 kHz.
constexpr double kImpulseSeconds = 4.0;

std::string Csv(const MeasuredResponse& r) {
    std::string text = "frequency_Hz";
    for (size_t c = 0; c < r.dB.size(); ++c) text += ",output" + std::to_string(c + 1) + "_dB";
    text += "\n";
    char cell[40];
    for (size_t i = 0; i < r.hz.size(); ++i) {
        std::snprintf(cell, sizeof cell, "%.3f", r.hz[i]);
        text += cell;
        for (const auto& levels : r.dB) {
            std::snprintf(cell, sizeof cell, ",%.4f", levels[i]);
            text += cell;
        }
        text += "\n";
    }
    return text;
}

void WriteAll(int fd, const void* data, size_t size, const std::string& path) {
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw Failure(ExitOutput, path + ": " + std::strerror(errno));
        p += n;
        size -= static_cast<size_t>(n);
    }
}

}  // namespace

int RunResponse(const ResponseOptions& o) {
    const std::string extension = Folded(o.output.substr(o.output.find_last_of('.') + 1));
    const bool png = extension == "png";
    if (!png && extension != "csv")
        throw Failure(ExitUsage, "--out " + o.output + ": give a file ending in .csv or .png");

    PluginInstance plugin(o.plugin);
    plugin.host().processLevel = vst2::kVstProcessLevelOffline;
    plugin.prepare(static_cast<float>(o.rate), o.block);
    ApplySettings(plugin, o.program, o.sets);
    plugin.resume();
    Preroll(plugin, o.rate, o.block);
    const MeasuredResponse r =
        MeasureResponse(plugin, o.rate, o.block, FrequencyGrid(o.rate, kGridPoints), kImpulseSeconds);
    plugin.suspend();

    PendingFile pending(o.output);
    if (png) {
        const std::vector<std::uint8_t> bytes = ResponsePng(r);
        WriteAll(pending.descriptor(), bytes.data(), bytes.size(), o.output);
    } else {
        const std::string text = Csv(r);
        WriteAll(pending.descriptor(), text.data(), text.size(), o.output);
    }
    pending.commit();
    return ExitOk;
}

}  // namespace vst2host
