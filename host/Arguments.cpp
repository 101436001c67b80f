#include "Arguments.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "Failure.h"

namespace vst2host {
namespace {

[[noreturn]] void Wrong(const std::string& message) { throw Failure(ExitUsage, message); }

long WholeNumber(const std::string& option, const std::string& text, long lo, long hi) {
    errno = 0;
    char* end = nullptr;
    const long n = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != 0 || errno != 0 || n < lo || n > hi)
        Wrong(option + " " + text + ": expected a whole number from " + std::to_string(lo) + " to " +
              std::to_string(hi));
    return n;
}

double Seconds(const std::string& option, const std::string& text) {
    char* end = nullptr;
    const double s = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != 0 || !std::isfinite(s) || s < 0.01 || s > 3600.0)
        Wrong(option + " " + text + ": expected seconds from 0.01 to 3600");
    return s;
}

// Walks the arguments after the command: "--name value", "--name=value" and plain words.
class Reader {
public:
    Reader(int argc, const char* const* argv) : args(argv + 2, argv + argc) {}
    bool done() const { return at >= args.size(); }
    bool option() const { return args[at].size() > 2 && args[at].compare(0, 2, "--") == 0; }
    bool help() const { return args[at] == "--help" || args[at] == "-h"; }
    std::string word() { return args[at++]; }
    // Name of the option at hand and its value.
    std::pair<std::string, std::string> optionWithValue() {
        std::string name = args[at++];
        if (const size_t eq = name.find('='); eq != std::string::npos)
            return {name.substr(0, eq), name.substr(eq + 1)};
        if (done()) Wrong(name + ": needs a value");
        return {name, args[at++]};
    }

private:
    std::vector<std::string> args;
    size_t at = 0;
};

void Positionals(const std::string& command, const std::vector<std::string>& words, size_t least,
                 size_t most) {
    if (words.size() < least) Wrong(command + ": missing arguments (orvel-host " + command + " --help)");
    if (words.size() > most) Wrong(command + ": unexpected argument \"" + words[most] + "\"");
}

}  // namespace

Command ParseArguments(int argc, const char* const* argv) {
    Command c;
    if (argc < 2) Wrong("no command given (orvel-host --help)");
    const std::string command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") {
        c.helpTopic = argc > 2 ? argv[2] : "";
        return c;
    }
    if (command != "info" && command != "render" && command != "bench")
        Wrong("unknown command \"" + command + "\" (orvel-host --help)");

    Reader r(argc, argv);
    std::vector<std::string> words;
    while (!r.done()) {
        if (r.help()) {
            c.kind = Command::Help;
            c.helpTopic = command;
            return c;
        }
        if (!r.option()) {
            words.push_back(r.word());
            continue;
        }
        const auto [name, value] = r.optionWithValue();
        if (command == "render" && name == "--program") {
            c.render.program = value;
        } else if (command != "info" && name == "--set") {
            (command == "render" ? c.render.sets : c.bench.sets).push_back(value);
        } else if (command == "render" && name == "--block") {
            c.render.block = static_cast<int>(WholeNumber(name, value, 1, 65536));
        } else if (command == "render" && name == "--channels") {
            c.render.channels = value;
        } else if (command == "render" && name == "--format") {
            c.render.container = value;
        } else if (command == "render" && name == "--sample-format") {
            c.render.sampleFormat = value;
        } else if (command == "bench" && name == "--block") {
            c.bench.block = static_cast<int>(WholeNumber(name, value, 1, 65536));
        } else if (command == "bench" && name == "--seconds") {
            c.bench.seconds = Seconds(name, value);
        } else if (command == "bench" && name == "--rate") {
            c.bench.rate = static_cast<int>(WholeNumber(name, value, 8000, 768000));
        } else if (command == "bench" && name == "--rounds") {
            c.bench.rounds = static_cast<int>(WholeNumber(name, value, 1, 1000));
        } else if (command == "bench" && name == "--automate") {
            c.bench.automate.push_back(value);
        } else {
            Wrong(command + ": unknown option " + name + " (orvel-host " + command + " --help)");
        }
    }
    if (command == "info") {
        Positionals(command, words, 1, 1);
        c.kind = Command::Info;
        c.plugin = words[0];
    } else if (command == "render") {
        Positionals(command, words, 3, 3);
        c.kind = Command::Render;
        c.render.plugin = words[0];
        c.render.input = words[1];
        c.render.output = words[2];
    } else {
        Positionals(command, words, 1, 64);
        c.kind = Command::Bench;
        c.bench.plugins = words;
    }
    return c;
}

}  // namespace vst2host
