// response: the magnitude response of a plug-in, as a table or a chart.
#pragma once

#include <string>
#include <vector>

namespace vst2host {

struct ResponseOptions {
    std::string plugin;
    std::string program;            // name or index; empty keeps the plug-in's own
    std::vector<std::string> sets;  // NAME=VALUE, in order
    int rate = 48000;               // sample rate in Hz
    int block = 512;                // frames per process call
    std::string output;             // FILE.csv or FILE.png
    bool noClobber = false;         // refuse an existing output
    bool fixedRange = false;        // the chart's level range is rangeLow..rangeHigh dB
    double rangeLow = 0.0, rangeHigh = 0.0;
};

// Throws Failure; answers ExitOk.
int RunResponse(const ResponseOptions& options);

}  // namespace vst2host
