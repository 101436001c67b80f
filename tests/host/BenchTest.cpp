// bench: what each plug-in took of the options, then one row per plug-in with
// min / median / max and the ratio to the first. Only the shape of the table is
// checked: speed belongs to benchmarks.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/host/HostRun.h"

using namespace hosttest;

namespace {

std::vector<std::string> Row(const std::string& out, const std::string& name) {
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::vector<std::string> row;
        for (std::string w; words >> w;) row.push_back(w);
        if (!row.empty() && row[0] == name) return row;
    }
    return {};
}

TEST(Bench, TabulatesEachPluginAgainstTheFirst) {
    const Outcome r = RunHost({"bench",      Plugin("OrvelS"),
                               PEER_PLUGIN,  Probe("probe_accumulating"),
                               "--seconds",  "0.05",
                               "--rounds",   "3",
                               "--block",    "128",
                               "--set",      "Gain3=+6dB",
                               "--set",      "ft_0=Bell",
                               "--automate", "Freq3",
                               "--automate", "f_0",
                               "--program",  "1"});
    ASSERT_EQ(r.code, 0) << r.err;
    // Each option reaches the plug-ins that have what it names, and the report says which.
    for (const char* line :
         {"OrvelS: program 1 \"Final Fatness and Air\", set Gain3=6.000 dB, automated Freq3\n",
          "para-equalizer-x16-stereo: set ft_0=Bell, automated f_0\n",
          "probe_accumulating: program 1 \"Quiet\"\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "in\n" << r.out;
    // name, min / median / max ns, min / median / max realtime, ratio
    for (const char* name : {"OrvelS", "para-equalizer-x16-stereo", "probe_accumulating"}) {
        const std::vector<std::string> row = Row(r.out, name);
        ASSERT_EQ(row.size(), 12u) << name << " in\n" << r.out;
        const double lo = std::stod(row[1]), mid = std::stod(row[3]), hi = std::stod(row[5]);
        EXPECT_LE(lo, mid);
        EXPECT_LE(mid, hi);
        const double slow = std::stod(row[6]), typical = std::stod(row[8]), fast = std::stod(row[10]);
        EXPECT_LE(slow, typical);
        EXPECT_LE(typical, fast);
    }
    EXPECT_EQ(Row(r.out, "OrvelS").back(), "1.00");
}

}  // namespace
