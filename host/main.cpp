// orvel-host: a command-line VST 2 host.
#include <cstdio>

#include "Arguments.h"
#include "Failure.h"
#include "InfoCommand.h"
#include "Interrupt.h"
#include "Usage.h"

int main(int argc, char** argv) {
    using namespace vst2host;
    try {
        const Command c = ParseArguments(argc, argv);
        // Long work stops cleanly on Ctrl-C; anything else just ends.
        if (c.kind == Command::Render || c.kind == Command::Bench) CatchInterrupts();
        switch (c.kind) {
        case Command::Help: std::fputs(UsageText(c.helpTopic).c_str(), stdout); return ExitOk;
        case Command::Info: return RunInfo(c.plugin);
        case Command::Render: return RunRender(c.render);
        case Command::Bench: return RunBench(c.bench);
        }
    } catch (const Failure& f) {
        std::fprintf(stderr, "orvel-host: %s\n", f.what());
        return f.code;
    } catch (const std::exception& f) {
        std::fprintf(stderr, "orvel-host: %s\n", f.what());
        return 1;
    }
    return ExitOk;
}
