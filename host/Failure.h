// What ends a command early: a one-line message and the process exit code.
#pragma once

#include <stdexcept>
#include <string>

namespace vst2host {

enum ExitCode : int {
    ExitOk = 0,
    ExitUsage = 2,         // the command line is wrong
    ExitInput = 3,         // the input file is missing, unreadable or not audio
    ExitPlugin = 4,        // the plug-in cannot be loaded or refuses to run
    ExitSetting = 5,       // unknown parameter or program, value out of range or in the wrong unit
    ExitOutput = 6,        // the output cannot be written
    ExitPluginFault = 7,   // the plug-in library breaks the rules: a bad pointer, count or text
    ExitInterrupted = 130  // stopped by a signal (Ctrl-C)
};

class Failure : public std::runtime_error {
public:
    Failure(int exitCode, const std::string& message) : std::runtime_error(message), code(exitCode) {}
    int code;
};

}  // namespace vst2host
