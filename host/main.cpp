// orvel-host: a command-line VST 2 host.
#include <sndfile.h>

#include <cstdio>

#include "host/Arguments.h"
#include "host/Failure.h"
#include "host/Interrupt.h"
#include "host/Usage.h"
#include "model/Version.h"

// Each command kind returns its own exit status; ParseArguments and the Run functions report
// errors by throwing, and the handlers below turn those into a message on stderr and an exit code.
int main(int argc, char** argv) {
    using namespace vst2host;
    try {
        const Command c = ParseArguments(argc, argv);
        // Long work stops cleanly on Ctrl-C; anything else just ends.
        if (c.kind == Command::Render || c.kind == Command::Bench || c.kind == Command::Response)
            CatchInterrupts();
        switch (c.kind) {
        case Command::Help: std::fputs(UsageText(c.helpTopic).c_str(), stdout); return ExitOk;
        case Command::Version:
            // Prints the program's version text, then libsndfile's own version string in
            // parentheses.
            std::printf("orvel-host %s (%s)\n", orvel::version::Text, sf_version_string());
            return ExitOk;
        case Command::Info: return RunInfo(c.info);
        case Command::Render: return RunRender(c.render);
        case Command::Bench: return RunBench(c.bench);
        case Command::Response: return RunResponse(c.response);
        }
    } catch (const Failure& f) {
        std::fprintf(stderr, "orvel-host: %s\n", f.what());
        // A Failure carries the exit code to return, so each failure kind can end the process with
        // its own status.
        return f.code;
    } catch (const std::exception& f) {
        std::fprintf(stderr, "orvel-host: %s\n", f.what());
        // Any other standard exception exits with status 1.
        return 1;
    }
    return ExitOk;
}
