// Every orvel-host example in the README runs as written and succeeds: the
// commands of its orvel-host section, with H and P naming the built host and
// OrvelS, in a folder holding the input files they name.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "tests/host/AudioFiles.h"
#include "tests/host/HostRun.h"

using namespace hosttest;

namespace {

// The commands ("$H ..." with their continuation lines) in the sh blocks of the
// README's orvel-host section.
std::vector<std::string> Examples() {
    std::ifstream f(README);
    std::vector<std::string> commands;
    bool section = false, block = false, continued = false;
    for (std::string line; std::getline(f, line);) {
        if (line.rfind("## ", 0) == 0) section = line == "## orvel-host";
        if (!section) continue;
        if (line.rfind("```", 0) == 0) {
            block = !block && line == "```sh";
            continue;
        }
        if (!block) continue;
        if (continued) {
            commands.back() += "\n" + line;
        } else if (line.rfind("$H ", 0) == 0) {
            commands.push_back(line);
        }
        continued = !line.empty() && line.back() == '\\';
    }
    return commands;
}

TEST(Readme, EveryOrvelHostExampleRuns) {
    const std::vector<std::string> commands = Examples();
    ASSERT_GE(commands.size(), 8u) << "the README's orvel-host examples were not found";
    TempDir dir;
    WriteAudio(dir / "in.wav", Noise(2, 44100, 22050, 3, SF_FORMAT_WAV | SF_FORMAT_PCM_16));
    WriteAudio(dir / "in.flac", Noise(2, 48000, 24000, 4, SF_FORMAT_FLAC | SF_FORMAT_PCM_24));
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        std::ofstream script(dir / ".example.sh");
        script << "set -e\ncd '" << dir.path << "'\nH='" << ORVEL_HOST << "'\nP='" << Plugin("OrvelS")
               << "'\n";
        // The peer keeps memory past its unloading (see HostRun.h): no leak report for it.
        if (command.find("lsp-plugins") != std::string::npos)
            script << "export ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\"\n";
        script << command << "\n";
        script.close();
        const std::string run =
            "sh '" + dir / ".example.sh" + "' >'" + dir / ".out" + "' 2>'" + dir / ".err" + "'";
        const int status = std::system(run.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << FileBytes(dir / ".err");
    }
    // What the examples write.
    for (const char* file :
         {"out.wav", "out.flac", "rendered/in.wav", "rendered/in.flac", "vocal.png", "peer.csv"})
        EXPECT_TRUE(std::ifstream(dir / file).good()) << file;
}

}  // namespace
