// The command line of orvel-host.
#pragma once

#include <string>

#include "host/BenchCommand.h"
#include "host/InfoCommand.h"
#include "host/RenderCommand.h"
#include "host/ResponseCommand.h"

namespace vst2host {

struct Command {
    enum Kind { Help, Version, Info, Render, Bench, Response } kind = Help;
    std::string helpTopic;  // the command whose help was asked for; empty for all
    InfoOptions info;
    RenderOptions render;
    BenchOptions bench;
    ResponseOptions response;
};

// Throws Failure (ExitUsage) naming the wrong argument.
Command ParseArguments(int argc, const char* const* argv);

}  // namespace vst2host
