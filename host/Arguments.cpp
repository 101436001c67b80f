/*
 * Turns orvel-host's argv into a Command. The first word picks help, --version or one of four
 * commands; each later word is either an option looked up in kOptions for that command and applied
 * at once, or a positional word kept for the end. After the loop the positional count is checked
 * per command and the words are stored. Every rejected argument ends in a Failure with ExitUsage.
 */
#include "host/Arguments.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "host/Failure.h"
#include "host/SampleRates.h"

namespace vst2host {
namespace {

// Every parse error leaves through here, so all of them share the usage exit code.
[[noreturn]] void Wrong(const std::string& message) { throw Failure(ExitUsage, message); }

// errno is cleared because strtol only sets it on overflow. Empty text also leaves `end` at the
// terminator, hence the explicit empty check. "12x" and "0x10" stop before the end and are
// refused; " 5" is taken as 5 because strtol skips leading spaces.
long WholeNumber(const std::string& option, const std::string& text, long lo, long hi) {
    errno = 0;
    char* end = nullptr;
    const long n = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != 0 || errno != 0 || n < lo || n > hi)
        Wrong(option + " " + text + ": expected a whole number from " + std::to_string(lo) + " to " +
              std::to_string(hi));
    return n;
}

// isfinite refuses "inf" and "nan", which strtod reads as numbers.
double Seconds(const std::string& option, const std::string& text) {
    char* end = nullptr;
    const double s = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != 0 || !std::isfinite(s) || s < 0.01 || s > 3600.0)
        Wrong(option + " " + text + ": expected seconds from 0.01 to 3600");
    return s;
}

// Blocks of 1 to 65536 frames.
int Block(const std::string& option, const std::string& text) {
    return static_cast<int>(WholeNumber(option, text, 1, 65536));
}
// The bounds come from kLowestRate and kHighestRate.
int Rate(const std::string& option, const std::string& text) {
    return static_cast<int>(WholeNumber(option, text, kLowestRate, kHighestRate));
}

// Unlike Seconds, zero is allowed here, so a tail can be switched off.
double TailSeconds(const std::string& option, const std::string& text) {
    char* end = nullptr;
    const double s = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != 0 || !std::isfinite(s) || s < 0.0 || s > 3600.0)
        Wrong(option + " " + text + ": expected seconds from 0 to 3600");
    return s;
}

// "--range LOW:HIGH" in dB, LOW below HIGH.
void LevelRange(const std::string& option, const std::string& text, double& low, double& high) {
    // The text is split at the first colon: "1:2:3" gives "2:3" for HIGH, which strtod stops
    // reading at its colon, so it is refused. The first half is checked before the second strtod
    // reuses `end`. "-60:6" gives -60 and 6; "-6:-60" fails because LOW must lie below HIGH. `low`
    // and `high` may be written before a failure, but Wrong throws then.
    const size_t colon = text.find(':');
    char* end = nullptr;
    bool good = colon != std::string::npos;
    if (good) {
        const std::string a = text.substr(0, colon), b = text.substr(colon + 1);
        low = std::strtod(a.c_str(), &end);
        good = !a.empty() && *end == 0;
        high = std::strtod(b.c_str(), &end);
        good = good && !b.empty() && *end == 0 && std::isfinite(low) && std::isfinite(high) && low < high &&
               low >= -300.0 && high <= 300.0;
    }
    if (!good) Wrong(option + " " + text + ": expected LOW:HIGH in dB, LOW below HIGH, within -300:300");
}

// One option of one command: whether it takes a value, and where the value goes.
struct Option {
    const char* command;
    const char* name;
    bool takesValue;
    // `name` is passed along so that parsers can name the option as the user wrote it in their
    // messages.
    void (*apply)(Command& c, const std::string& name, const std::string& value);
};

// An option exists only for the commands it is listed under, so "--rate" is unknown to render.
// Each command and name pair appears once, so the lookup's first match is the only one.
const Option kOptions[] = {
    {"info", "--program", true,
     [](Command& c, const std::string&, const std::string& v) { c.info.program = v; }},
    {"info", "--json", false, [](Command& c, const std::string&, const std::string&) { c.info.json = true; }},

    {"render", "--program", true,
     [](Command& c, const std::string&, const std::string& v) { c.render.program = v; }},
    {"render", "--set", true,
     [](Command& c, const std::string&, const std::string& v) { c.render.sets.push_back(v); }},
    {"render", "--block", true,
     [](Command& c, const std::string& n, const std::string& v) { c.render.block = Block(n, v); }},
    {"render", "--channels", true,
     [](Command& c, const std::string&, const std::string& v) { c.render.channels = v; }},
    {"render", "--format", true,
     [](Command& c, const std::string&, const std::string& v) { c.render.container = v; }},
    {"render", "--sample-format", true,
     [](Command& c, const std::string&, const std::string& v) { c.render.sampleFormat = v; }},
    {"render", "--out-dir", true,
     [](Command& c, const std::string&, const std::string& v) { c.render.outDir = v; }},
    {"render", "--no-preroll", false,
     [](Command& c, const std::string&, const std::string&) { c.render.preroll = false; }},
    {"render", "--no-clobber", false,
     [](Command& c, const std::string&, const std::string&) { c.render.noClobber = true; }},
    {"render", "--accept-short", false,
     [](Command& c, const std::string&, const std::string&) { c.render.acceptShort = true; }},
    {"render", "--tail", true,
     [](Command& c, const std::string& n, const std::string& v) { c.render.tail = TailSeconds(n, v); }},

    {"bench", "--program", true,
     [](Command& c, const std::string&, const std::string& v) { c.bench.program = v; }},
    {"bench", "--set", true,
     [](Command& c, const std::string&, const std::string& v) { c.bench.sets.push_back(v); }},
    {"bench", "--automate", true,
     [](Command& c, const std::string&, const std::string& v) { c.bench.automate.push_back(v); }},
    {"bench", "--block", true,
     [](Command& c, const std::string& n, const std::string& v) { c.bench.block = Block(n, v); }},
    {"bench", "--seconds", true,
     [](Command& c, const std::string& n, const std::string& v) { c.bench.seconds = Seconds(n, v); }},
    {"bench", "--rate", true,
     [](Command& c, const std::string& n, const std::string& v) { c.bench.rate = Rate(n, v); }},
    {"bench", "--rounds", true,
     [](Command& c, const std::string& n, const std::string& v) {
         // Between 1 and 1000 rounds.
         c.bench.rounds = static_cast<int>(WholeNumber(n, v, 1, 1000));
     }},

    {"response", "--program", true,
     [](Command& c, const std::string&, const std::string& v) { c.response.program = v; }},
    {"response", "--set", true,
     [](Command& c, const std::string&, const std::string& v) { c.response.sets.push_back(v); }},
    {"response", "--rate", true,
     [](Command& c, const std::string& n, const std::string& v) { c.response.rate = Rate(n, v); }},
    {"response", "--block", true,
     [](Command& c, const std::string& n, const std::string& v) { c.response.block = Block(n, v); }},
    {"response", "--out", true,
     [](Command& c, const std::string&, const std::string& v) { c.response.output = v; }},
    {"response", "--no-clobber", false,
     [](Command& c, const std::string&, const std::string&) { c.response.noClobber = true; }},
    {"response", "--range", true,
     [](Command& c, const std::string& n, const std::string& v) {
         // fixedRange is set only once LevelRange has returned, since a bad range throws before
         // it.
         LevelRange(n, v, c.response.rangeLow, c.response.rangeHigh);
         c.response.fixedRange = true;
     }},
};

// A linear search; null means the option is unknown to this command.
const Option* FindOption(const std::string& command, const std::string& name) {
    for (const Option& o : kOptions)
        if (command == o.command && name == o.name) return &o;
    return nullptr;
}

// words[most] is the first word too many: with most 1 and two words it names words[1].
void Positionals(const std::string& command, const std::vector<std::string>& words, size_t least,
                 size_t most) {
    if (words.size() < least) Wrong(command + ": missing arguments (orvel-host " + command + " --help)");
    if (words.size() > most) Wrong(command + ": unexpected argument \"" + words[most] + "\"");
}

}  // namespace

Command ParseArguments(int argc, const char* const* argv) {
    Command c;
    // Only the program's own name was given.
    if (argc < 2) Wrong("no command given (orvel-host --help)");
    const std::string command = argv[1];
    // kind keeps its default, Help; an empty topic stands for all commands, and words after the
    // topic are ignored.
    if (command == "--help" || command == "-h" || command == "help") {
        c.helpTopic = argc > 2 ? argv[2] : "";
        return c;
    }
    if (command == "--version") {
        if (argc > 2) Wrong(std::string("--version: unexpected argument \"") + argv[2] + "\"");
        c.kind = Command::Version;
        return c;
    }
    if (command != "info" && command != "render" && command != "bench" && command != "response")
        Wrong("unknown command \"" + command + "\" (orvel-host --help)");

    // Options and positionals are read from the word after the command onwards.
    const std::vector<std::string> args(argv + 2, argv + argc);
    std::vector<std::string> words;
    for (size_t at = 0; at < args.size(); ++at) {
        const std::string& arg = args[at];
        // --help wins wherever it appears, but options before it have already been parsed, so a
        // bad one earlier still throws first.
        if (arg == "--help" || arg == "-h") {
            c.kind = Command::Help;
            c.helpTopic = command;
            return c;
        }
        // "-" alone is a file name (standard input or output); "--x" and "--x=v" are options.
        if (arg.size() < 3 || arg.compare(0, 2, "--") != 0) {
            words.push_back(arg);
            continue;
        }
        // With no '=' the name is the whole word. "--block=512" gives "--block" and "512";
        // "--out=a=b.csv" splits at the first '=', leaving "a=b.csv".
        const size_t eq = arg.find('=');
        const std::string name = arg.substr(0, eq);
        const Option* o = FindOption(command, name);
        if (o == nullptr)
            Wrong(command + ": unknown option " + name + " (orvel-host " + command + " --help)");
        std::string value;
        if (!o->takesValue) {
            if (eq != std::string::npos) Wrong(name + ": takes no value");
        } else if (eq != std::string::npos) {
            value = arg.substr(eq + 1);
        } else {
            // The next word is taken as the value whatever it looks like, so "--set --x" sets
            // "--x".
            if (at + 1 >= args.size()) Wrong(name + ": needs a value");
            value = args[++at];
        }
        // Applied as met: a later repeat overwrites scalar options, while --set and --automate
        // accumulate.
        o->apply(c, name, value);
    }
    if (command == "info") {
        Positionals(command, words, 1, 1);
        c.kind = Command::Info;
        c.info.plugin = words[0];
    } else if (command == "render") {
        // Without --out-dir, render needs exactly plugin, input and output; the output is popped
        // so the inputs are words[1] onwards in both cases.
        if (c.render.outDir.empty()) {
            Positionals(command, words, 3, 3);
            c.render.output = words[2];
            words.pop_back();
        } else {
            Positionals(command, words, 2, 100000);
        }
        c.kind = Command::Render;
        c.render.plugin = words[0];
        c.render.inputs.assign(words.begin() + 1, words.end());
    } else if (command == "bench") {
        Positionals(command, words, 1, 64);
        c.kind = Command::Bench;
        c.bench.plugins = words;
    } else {
        Positionals(command, words, 1, 1);
        // Checked after the positional count, so a missing plugin is reported before a missing
        // --out.
        if (c.response.output.empty()) Wrong("response: --out FILE.csv or FILE.png is needed");
        c.kind = Command::Response;
        c.response.plugin = words[0];
    }
    return c;
}

}  // namespace vst2host
