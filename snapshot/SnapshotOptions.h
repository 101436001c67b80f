// The command line of orvel-snapshot-<build>.
#pragma once

#include <string>
#include <vector>

namespace snapshot {

struct Options {
    bool help = false;
    std::string out;                   // the PNG to write
    std::string program;               // index or name; empty: program 0
    std::vector<std::string> sets;     // NAME=VALUE, applied in order after the program
    double zoomLow = 0, zoomHigh = 0;  // Hz; the chart zoomed to this range when zoomHigh > 0
    int scale = 100;                   // the panel's size in percent
};

// The usage text, for --help and after a wrong command line.
std::string Usage(const std::string& tool);

// Reads the arguments after the program name; throws vst2host::Failure
// (ExitUsage) naming what is wrong.
Options ParseOptions(const std::vector<std::string>& args);

}  // namespace snapshot
