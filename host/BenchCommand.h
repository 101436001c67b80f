// bench: the processing cost of plug-ins, side by side.
#pragma once

#include <string>
#include <vector>

namespace vst2host {

struct BenchOptions {
    std::vector<std::string> plugins;
    double seconds = 5.0;               // audio per plug-in and round
    int rate = 48000;                   // sample rate
    int block = 512;                    // frames per process call
    int rounds = 5;                     // timed rounds, the plug-ins in turn within each
    std::string program;                // name or index, for every plug-in that has it
    std::vector<std::string> sets;      // NAME=VALUE, for every plug-in that has NAME
    std::vector<std::string> automate;  // parameters swept while processing, where a plug-in has them
};

// Throws Failure; answers ExitOk.
int RunBench(const BenchOptions& options);

}  // namespace vst2host
