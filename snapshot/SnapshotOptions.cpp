/*
 * Turns the snapshot tool's arguments into an Options record and builds its usage text.
 * ParseOptions walks the arguments once, taking each option's value from the argument that follows
 * it and collecting everything else as positionals. After the loop, the first positional becomes
 * the output file and the second becomes the program. The full-range bounds from the response
 * model feed both the usage text and the --zoom check, so the two always agree. Every error throws
 * Failure with ExitUsage.
 */
#include "snapshot/SnapshotOptions.h"

#include <cmath>
#include <cstdlib>

#include "editor/EditorScale.h"
#include "host/Failure.h"
#include "model/ResponseRange.h"

namespace snapshot {

using vst2host::ExitUsage;
using vst2host::Failure;

namespace {

// The response display's full range as the options name it: "10..20000".
std::string FullRange(const char* separator) {
    return std::to_string(static_cast<int>(orvel::FullRangeMinHz)) + separator +
           std::to_string(static_cast<int>(orvel::FullRangeMaxHz));
}

}  // namespace

std::string Usage(const std::string& tool) {
    return "usage: " + tool +
           " OUT.png [PROGRAM] [--program PROGRAM] [--set NAME=VALUE]... [--zoom LOW:HIGH]\n"
           "       [--scale PERCENT]\n"
           "Writes a PNG of the editor panel as a host shows it, after a short burst of audio.\n"
           "  PROGRAM, --program PROGRAM  a factory program by index or name (default 0)\n"
           "  --set NAME=VALUE            a parameter as orvel-host takes it (Gain3=+4.5dB, On3=on,\n"
           "                              EQType=Type2, Q3=3.162, Gain1=norm:0.25), in order\n"
           "  --zoom LOW:HIGH             the response chart zoomed to LOW..HIGH Hz (" +
           FullRange("..") +
           "), as a\n"
           "                              drag over it does\n"
           "  --scale PERCENT             the panel drawn at 100, 150 or 200 % of its size (default 100)\n"
           "  --help                      this text\n";
}

Options ParseOptions(const std::vector<std::string>& args) {
    Options o;
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Advances i past the consumed value so the loop skips it; an option given last with
        // nothing after it throws instead.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw Failure(ExitUsage, a + " needs a value");
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--program") {
            o.program = value();
        } else if (a == "--set") {
            o.sets.push_back(value());
        } else if (a == "--zoom") {
            const std::string& range = value();
            char* end = nullptr;
            o.zoomLow = std::strtod(range.c_str(), &end);
            // For "100:2000", the first strtod stops at ':', the second reads 2000, and end lands
            // on the terminator. For "100" alone, zoomHigh stays 0 and LOW < HIGH fails. For
            // "abc", end stays at 'a' and the check throws.
            if (*end == ':') o.zoomHigh = std::strtod(end + 1, &end);
            if (*end != 0 || !(o.zoomLow >= orvel::FullRangeMinHz && o.zoomLow < o.zoomHigh &&
                               o.zoomHigh <= orvel::FullRangeMaxHz))
                throw Failure(ExitUsage, "--zoom " + range + ": expected LOW:HIGH in Hz, " +
                                             FullRange(" <= LOW < HIGH <= "));
        } else if (a == "--scale") {
            const std::string& text = value();
            const std::optional<int> scale = orvel::ParseScale(text);
            if (!scale) throw Failure(ExitUsage, "--scale " + text + ": the sizes are 100, 150 and 200");
            o.scale = *scale;
        } else if (a.size() > 1 && a[0] == '-') {
            throw Failure(ExitUsage, "unknown option " + a);
        } else {
            positional.push_back(a);
        }
    }
    // Returns before the positional checks, so --help succeeds without an output file.
    if (o.help) return o;
    if (positional.empty()) throw Failure(ExitUsage, "no output file given");
    if (positional.size() > 2) throw Failure(ExitUsage, "unexpected argument " + positional[2]);
    o.out = positional[0];
    if (positional.size() == 2) {
        // Runs after the loop, so the conflict is caught whichever of --program or the second
        // positional comes first.
        if (!o.program.empty()) throw Failure(ExitUsage, "the program is given twice");
        o.program = positional[1];
    }
    return o;
}

}  // namespace snapshot
