// orvel-host: a command-line VST 2 host.
#include <cstdio>
#include <cstring>
#include <string>

#include "InfoCommand.h"

namespace {

void Usage(FILE* to) {
    std::fputs("usage: orvel-host info PLUGIN\n"
               "  info PLUGIN   name, vendor, identifier, flags, parameters and programs of a VST 2 plug-in\n",
               to);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        Usage(stdout);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "info") == 0) return vst2host::RunInfo(argv[2]);
    Usage(stderr);
    return 2;
}
