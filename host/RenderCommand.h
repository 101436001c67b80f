// render: an audio file through a plug-in into another file.
#pragma once

#include <string>
#include <vector>

namespace vst2host {

struct RenderOptions {
    std::string plugin;
    std::vector<std::string> inputs;  // one, or several with outDir
    std::string output;               // without outDir
    std::string outDir;               // several inputs: each written here under its own name
    std::string program;              // name or index; empty keeps the plug-in's own
    std::vector<std::string> sets;    // NAME=VALUE, in order
    int block = 512;                  // frames per process call
    std::string channels;             // file channels for the plug-in's inputs (see ChannelMap.h)
    std::string container;     // output container by extension name; empty: OUT's extension or the input's
    std::string sampleFormat;  // output sample format; empty: the input's
    bool preroll = true;       // silence through the plug-in first, until its glides settle
    bool noClobber = false;    // refuse any existing output
    bool acceptShort = false;  // take an input shorter than its header says
    double tail = 0.0;         // seconds of silence after the input, for the plug-in's tail
};

// Throws Failure; answers ExitOk.
int RunRender(const RenderOptions& options);

}  // namespace vst2host
