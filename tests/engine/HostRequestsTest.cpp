// Requests from the host's threads wait for the engine's owner, which applies
// each kind once, in the order they were last asked for, with the latest rate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/HostRequests.h"

namespace {

using orvel::HostRequest;

// Posts a script ("r44100" a rate, "s" suspend, "u" resume), then answers what
// one take applies, in the same notation.
std::string Applied(orvel::HostRequests& requests, const std::vector<std::string>& script) {
    for (const std::string& step : script) {
        if (step[0] == 'r') requests.postSampleRate(std::stof(step.substr(1)));
        if (step == "s") requests.post(HostRequest::Suspend);
        if (step == "u") requests.post(HostRequest::Resume);
    }
    std::string out;
    requests.take([&](HostRequest r, float rate) {
        if (!out.empty()) out += ' ';
        if (r == HostRequest::SampleRate) {
            out += 'r';
            out += std::to_string(int(rate));
        }
        if (r == HostRequest::Suspend) out += 's';
        if (r == HostRequest::Resume) out += 'u';
    });
    return out;
}

TEST(HostRequests, AppliedOnceEachInTheOrderLastAskedFor) {
    struct Case {
        std::vector<std::string> script;
        const char* applied;
    } cases[] = {
        {{}, ""},
        {{"s", "r96000", "u"}, "s r96000 u"},
        {{"u", "s"}, "u s"},
        {{"r44100", "u", "r48000"}, "u r48000"},  // the rate moves behind the resume
        {{"u", "s", "u", "s", "u"}, "s u"},
        {{"r22050", "r88200"}, "r88200"},
    };
    for (const Case& c : cases) {
        orvel::HostRequests requests;
        EXPECT_EQ(Applied(requests, c.script), c.applied) << ::testing::PrintToString(c.script);
        EXPECT_FALSE(requests.any());
        EXPECT_EQ(Applied(requests, {}), "");  // taken once
    }
}

}  // namespace
