/*
 * Measures a plug-in's magnitude response and writes it as CSV or as a PNG chart, chosen by the
 * output's extension. The options are checked and the output refused before the plug-in is loaded.
 * The plug-in is prepared offline at the requested rate. For a chart, the parameter values the
 * program leaves are taken before the NAME=VALUE settings, so the title can list what was changed.
 * The plug-in is then resumed, prerolled, measured and suspended. The file is written through a
 * PendingFile, which is committed last.
 */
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

// Writes a header with one column per output, then one row per grid frequency. For two outputs the
// header is "frequency_Hz,output1_dB,output2_dB" and a row reads like "1000.000,-3.0103,-3.0103".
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

// Loops until every byte is written, since write may take fewer bytes than asked. A call
// interrupted by a signal is retried, and any other failure, or a write of zero bytes, throws.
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

// Returns the base name without its last extension. For example, "/p/Eq.so" gives "Eq" and "a.b.c"
// gives "a.b". A name whose only dot comes first, such as ".x", is kept whole.
std::string Stem(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = base.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
}

// Settings listed in a title at most; more are counted.
constexpr size_t kTitleSettings = 6;

// The chart's title: the plug-in and its program, then the settings that
// differ from the program (`before`: each parameter's value as the program
// left it).
std::string Title(PluginInstance& plugin, const std::vector<std::string>& before) {
    std::string name = Trimmed(plugin.text(vst2::effGetEffectName));
    // A plug-in that gives no name, or only blanks, is titled by its file's stem.
    if (name.empty()) name = Stem(plugin.path());
    std::string title = name;
    if (plugin.programs() > 0) {
        const int32_t p = plugin.currentProgram();
        title += "  -  program " + std::to_string(p) + " \"" + Trimmed(plugin.text(vst2::effGetProgramName)) +
                 "\"";
    }
    std::vector<std::string> changed;
    // Only the parameters recorded in `before` are compared; the caller records at most 1000.
    for (size_t i = 0; i < before.size(); ++i) {
        const auto index = static_cast<int32_t>(i);
        const std::string now = TakenValue(plugin, index);
        if (now != before[i]) changed.push_back(Trimmed(plugin.parameterName(index)) + "=" + now);
    }
    if (changed.empty()) return title;
    std::string line;
    // At most six settings are listed. For example, nine changes show six, then " and 3 more".
    for (size_t i = 0; i < changed.size() && i < kTitleSettings; ++i)
        line += (i == 0 ? "" : ", ") + changed[i];
    if (changed.size() > kTitleSettings)
        line += " and " + std::to_string(changed.size() - kTitleSettings) + " more";
    return title + "\n" + line;
}

}  // namespace

int RunResponse(const ResponseOptions& o) {
    // The extension is taken after the last '.'. With no dot, npos + 1 wraps to 0 and the whole
    // name is taken, which is then refused.
    const std::string extension = Folded(o.output.substr(o.output.find_last_of('.') + 1));
    const bool png = extension == "png";
    if (!png && extension != "csv")
        throw Failure(ExitUsage, "--out " + o.output + ": give a file ending in .csv or .png");
    if (o.fixedRange && !png) throw Failure(ExitUsage, "--range: only a chart (.png) has a level range");
    CheckOutput(o.output, o.noClobber);

    PluginInstance plugin(o.plugin);
    plugin.host().processLevel = vst2::kVstProcessLevelOffline;
    plugin.prepare(static_cast<float>(o.rate), o.block);
    // The program is applied alone first, so the snapshot below holds the program's own values.
    // The NAME=VALUE settings follow, and the title lists what they changed.
    ApplySettings(plugin, o.program, {});
    std::vector<std::string> programValues;
    // The snapshot is taken only for a chart, and at most 1000 parameters are read.
    for (int32_t i = 0; png && i < plugin.parameters() && i < 1000; ++i)
        programValues.push_back(TakenValue(plugin, i));
    ApplySettings(plugin, "", o.sets);
    const std::string title = png ? Title(plugin, programValues) : std::string();
    plugin.resume();
    Preroll(plugin, o.rate, o.block);
    const MeasuredResponse r =
        MeasureResponse(plugin, o.rate, o.block, FrequencyGrid(o.rate, kGridPoints), kImpulseSeconds);
    plugin.suspend();

    // The output is opened only after the measurement has finished.
    PendingFile pending(o.output, o.noClobber);
    if (png) {
        const std::vector<std::uint8_t> bytes =
            ResponsePng(r, {title, o.fixedRange, o.rangeLow, o.rangeHigh});
        WriteAll(pending.descriptor(), bytes.data(), bytes.size(), o.output);
    } else {
        const std::string text = Csv(r);
        WriteAll(pending.descriptor(), text.data(), text.size(), o.output);
    }
    pending.commit();
    return ExitOk;
}

}  // namespace vst2host
