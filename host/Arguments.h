// The command line of orvel-host.
#pragma once

#include <string>

#include "BenchCommand.h"
#include "RenderCommand.h"

namespace vst2host {

struct Command {
    enum Kind { Help, Info, Render, Bench } kind = Help;
    std::string helpTopic;  // the command whose help was asked for; empty for all
    std::string plugin;     // info
    RenderOptions render;
    BenchOptions bench;
};

// Throws Failure (ExitUsage) naming the wrong argument.
Command ParseArguments(int argc, const char* const* argv);

}  // namespace vst2host
