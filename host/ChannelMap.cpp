/*
 * Turns the --channels text, or its absence, into the file channel that feeds each plug-in input,
 * and throws Failure with advice when the file and the plug-in cannot be matched.
 */
#include "host/ChannelMap.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "host/Failure.h"

namespace vst2host {
namespace {

std::vector<int> ParseSelection(const std::string& selection, int fileChannels) {
    std::vector<int> channels;
    size_t pos = 0;
    // The loop runs once more after the last comma, so an empty selection or a trailing comma
    // yields an empty item, and that item fails.
    while (pos <= selection.size()) {
        const size_t comma = std::min(selection.find(',', pos), selection.size());
        const std::string item = selection.substr(pos, comma - pos);
        // Items of six characters or more are rejected before atoi, so atoi only ever converts up
        // to five digits.
        bool digits = !item.empty() && item.size() < 6;
        for (unsigned char c : item) digits = digits && std::isdigit(c);
        const int n = digits ? std::atoi(item.c_str()) : 0;
        if (n < 1 || n > fileChannels)
            throw Failure(ExitUsage, "--channels " + selection + ": \"" + item +
                                         "\" is not a channel of the file (1.." +
                                         std::to_string(fileChannels) + ")");
        // Stored 0-based, so "1,3" becomes {0, 2}.
        channels.push_back(n - 1);
        pos = comma + 1;
    }
    return channels;
}

// "1 input", "2 inputs".
std::string Count(int n, const std::string& thing) {
    return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}

}  // namespace

std::vector<int> MapInputs(int fileChannels, int pluginInputs, const std::string& selection) {
    if (pluginInputs < 1) throw Failure(ExitPlugin, "the plug-in has no audio inputs");
    const auto inputs = static_cast<size_t>(pluginInputs);
    if (!selection.empty()) {
        std::vector<int> chosen = ParseSelection(selection, fileChannels);
        // A single channel feeds every input: "2" with two inputs gives {1, 1}.
        if (chosen.size() == 1) return std::vector<int>(inputs, chosen[0]);
        if (chosen.size() != inputs)
            throw Failure(ExitUsage, "--channels " + selection + ": the plug-in has " +
                                         Count(pluginInputs, "input") +
                                         "; give one channel, or one for each input");
        return chosen;
    }
    // Without a selection, a mono file feeds every input and a stereo file into two inputs maps to
    // {0, 1}; a stereo file into a mono plug-in is refused, with --channels 1 suggested.
    if (fileChannels == 1) return std::vector<int>(inputs, 0);
    if (fileChannels == pluginInputs) {
        std::vector<int> same(inputs);
        for (size_t i = 0; i < inputs; ++i) same[i] = static_cast<int>(i);
        return same;
    }
    throw Failure(ExitUsage, "the file has " + Count(fileChannels, "channel") + " and the plug-in " +
                                 Count(pluginInputs, "input") +
                                 ": choose the channels with --channels (for example --channels 1" +
                                 (pluginInputs > 1 ? ",2" : "") + ")");
}

}  // namespace vst2host
