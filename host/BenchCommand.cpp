/*
 * Times plug-ins on the same looping noise and prints their processing cost side by side. RunBench
 * loads each plug-in at the given rate and block size. It applies the program, the settings and
 * the automation to every plug-in that has them, then warms each one up and runs the timed rounds,
 * with the plug-ins taking turns within each round. Each Subject keeps its own noise copy, its
 * buffers and a running clock, so its place in the noise and in the automation triangle carries on
 * from warm-up through every round. Only the processing thread's CPU time is measured, per frame,
 * and PrintTable summarises it.
 */
#include "host/BenchCommand.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>

#include "host/Failure.h"
#include "host/Interrupt.h"
#include "host/PluginInstance.h"
#include "host/Settings.h"
#include "host/Statistics.h"

namespace vst2host {
namespace {

// CPU time used by the calling thread, not wall time, so time spent waiting or in other threads is
// not counted.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The file name without its directory and last extension, so "/x/Comp.so" gives "Comp"; a name
// whose only dot comes first, such as ".so", is kept whole.
std::string Stem(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = base.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
}

// One plug-in under test with its own input and output buffers.
struct Subject {
    std::unique_ptr<PluginInstance> plugin;
    std::vector<int32_t> swept;             // parameters that --automate moves
    std::vector<std::string> took;          // the program, settings and automation it took, for the report
    std::vector<std::vector<float>> noise;  // its own copy: a plug-in may write into its inputs
    std::vector<std::vector<float>> out;
    std::vector<float*> inPointers, outPointers;
    std::vector<double> cpuPerFrame;  // seconds, one per round
};

// The same noise for every plug-in: one second, whole blocks, played in a loop.
struct Noise {
    Noise(int channels, int rate, int block) {
        // Rounds one second up to whole blocks: at 48000 Hz and block 512, (48000+511)/512 = 94
        // blocks, which is 48128 frames.
        const auto length = static_cast<size_t>((rate + block - 1) / block) * static_cast<size_t>(block);
        // A fixed seed gives the same noise on every run and for every plug-in, so the results
        // compare.
        std::minstd_rand random(20261212);
        std::uniform_real_distribution<float> level(-0.5f, 0.5f);
        for (int c = 0; c < channels; ++c) {
            data.emplace_back(length);
            for (float& s : data.back()) s = level(random);
        }
    }
    std::vector<std::vector<float>> data;
};

// A name given to several plug-ins applies to those that have it; one that none has is a mistake.
void RequireSomewhere(std::vector<Subject>& subjects, const std::string& name, const char* option) {
    // Returns at the first plug-in that has the parameter, so the name is an error only when no
    // plug-in has it.
    for (Subject& s : subjects)
        if (s.plugin->findParameter(name) >= 0) return;
    throw Failure(ExitSetting, std::string(option) + " " + name + ": no plug-in has that parameter");
}

// Processes `frames` frames (whole blocks) of the subject's noise; the swept parameters
// follow a triangle of one second.
void Run(Subject& s, int rate, int block, long long frames, long long& clock) {
    const auto length = static_cast<long long>(s.noise[0].size());
    for (long long done = 0; done < frames && !Interrupted(); done += block) {
        // The clock only grows by whole blocks and the length is whole blocks, so at + block never
        // passes the end of the noise.
        const long long at = clock % length;
        for (size_t c = 0; c < s.inPointers.size(); ++c)
            s.inPointers[c] = s.noise[c % s.noise.size()].data() + at;
        if (!s.swept.empty()) {
            // A triangle over one second of frames: phase 0 gives 0, 0.5 gives 1 and 0.75 gives
            // 0.5; every swept parameter gets the same value once per block.
            const double phase = std::fmod(static_cast<double>(clock) / rate, 1.0);
            const auto value = static_cast<float>(1.0 - std::fabs(2.0 * phase - 1.0));
            for (int32_t index : s.swept) s.plugin->set(index, value);
        }
        s.plugin->process(s.inPointers.data(), s.outPointers.data(), block);
        clock += block;
    }
}

// The program in every plug-in that has it; none that has it is a mistake.
void SelectProgram(std::vector<Subject>& subjects, const std::string& program) {
    bool anywhere = false;
    for (Subject& s : subjects) {
        int32_t index = -1;
        try {
            // FindProgram throws when this plug-in lacks the program, and such a plug-in is
            // skipped instead of failing the run.
            index = FindProgram(*s.plugin, program);
        } catch (const Failure&) {
            continue;
        }
        s.plugin->selectProgram(index);
        s.took.push_back("program " + std::to_string(index) + " \"" + s.plugin->programName(index) + "\"");
        anywhere = true;
    }
    if (!anywhere) throw Failure(ExitSetting, "--program " + program + ": no plug-in has that program");
}

void PrintTaken(const std::vector<Subject>& subjects) {
    for (const Subject& s : subjects) {
        std::string line;
        for (const std::string& t : s.took) line += (line.empty() ? "" : ", ") + t;
        std::printf("%s: %s\n", Stem(s.plugin->path()).c_str(), line.empty() ? "as loaded" : line.c_str());
    }
}

void PrintTable(const std::vector<Subject>& subjects, const BenchOptions& o) {
    std::printf("%d rounds of %g s of noise at %d Hz, block %d; CPU time of the processing thread\n",
                o.rounds, o.seconds, o.rate, o.block);
    size_t width = 9;
    for (const Subject& s : subjects) width = std::max(width, Stem(s.plugin->path()).size());
    std::printf("%-*s  %-26s  %-26s  %s\n", static_cast<int>(width), "plug-in", "ns per frame min/med/max",
                "realtime x min/med/max", "ratio");
    // The ratio column divides each median by the first plug-in's median, so the first row reads
    // 1.00.
    const double first = SpreadOf(subjects[0].cpuPerFrame).median;
    for (const Subject& s : subjects) {
        const Spread ns = SpreadOf(s.cpuPerFrame);
        char cost[64], speed[64];
        const char* form = ns.max * 1e9 < 10.0 ? "%.2f / %.2f / %.2f" : "%.1f / %.1f / %.1f";
        std::snprintf(cost, sizeof cost, form, ns.min * 1e9, ns.median * 1e9, ns.max * 1e9);
        // The fastest round gives the largest realtime factor.
        auto factor = [&](double perFrame) { return perFrame > 0.0 ? 1.0 / (perFrame * o.rate) : INFINITY; };
        // 20 ns per frame at 48000 Hz gives 1 / (20e-9 × 48000), about 1042 times realtime; a zero
        // time shows as infinity.
        std::snprintf(speed, sizeof speed, "%.0f / %.0f / %.0f", factor(ns.max), factor(ns.median),
                      factor(ns.min));
        std::printf("%-*s  %-26s  %-26s  %.2f\n", static_cast<int>(width), Stem(s.plugin->path()).c_str(),
                    cost, speed, first > 0.0 ? ns.median / first : 0.0);
    }
}

}  // namespace

int RunBench(const BenchOptions& o) {
    std::vector<Subject> subjects(o.plugins.size());
    int channels = 1;
    for (size_t i = 0; i < o.plugins.size(); ++i) {
        Subject& s = subjects[i];
        s.plugin = std::make_unique<PluginInstance>(o.plugins[i]);
        PluginInstance& p = *s.plugin;
        p.host().processLevel = vst2::kVstProcessLevelRealtime;
        p.prepare(static_cast<float>(o.rate), o.block);
        // The shared noise gets as many channels as the widest plug-in input count, and at least
        // one.
        channels = std::max(channels, p.inputs());
        s.out.assign(static_cast<size_t>(p.outputs()), std::vector<float>(static_cast<size_t>(o.block)));
        for (auto& c : s.out) s.outPointers.push_back(c.data());
        // Only the pointer slots are made here; Run aims them into the noise block by block.
        s.inPointers.resize(static_cast<size_t>(p.inputs()));
    }
    if (!o.program.empty()) SelectProgram(subjects, o.program);
    // Every --set name is checked against all plug-ins first, so a name that none has fails before
    // any setting is applied.
    for (const std::string& text : o.sets) RequireSomewhere(subjects, SplitAssignment(text).name, "--set");
    for (Subject& s : subjects) {
        const std::vector<Setting> settings = OrderSettings(*s.plugin, o.sets, false);
        ApplyOrdered(*s.plugin, settings);
        for (const Setting& set : settings)
            s.took.push_back("set " + set.assignment.name + "=" + TakenValue(*s.plugin, set.index));
    }
    for (const std::string& name : o.automate) {
        RequireSomewhere(subjects, name, "--automate");
        for (Subject& s : subjects) {
            if (const int32_t index = s.plugin->findParameter(name); index >= 0) {
                s.swept.push_back(index);
                s.took.push_back("automated " + name);
            }
        }
    }

    const Noise noise(channels, o.rate, o.block);
    // Seconds become whole blocks, at least one: 5 s at 48000 Hz with block 512 is llround(468.75)
    // = 469 blocks, 240128 frames per round.
    const auto blocks = std::max(1LL, std::llround(o.seconds * o.rate / o.block));
    const long long frames = blocks * o.block;
    std::vector<long long> clocks(subjects.size(), 0);
    for (size_t i = 0; i < subjects.size(); ++i) {
        subjects[i].noise = noise.data;
        subjects[i].plugin->resume();
        // Warm-up: caches, lazily built tables, the first glides.
        Run(subjects[i], o.rate, o.block, std::min<long long>(frames, o.rate), clocks[i]);
    }
    // Within a round each plug-in runs in turn, so every round measures all of them under similar
    // conditions.
    for (int round = 0; round < o.rounds && !Interrupted(); ++round) {
        for (size_t i = 0; i < subjects.size(); ++i) {
            const double start = ThreadSeconds();
            Run(subjects[i], o.rate, o.block, frames, clocks[i]);
            subjects[i].cpuPerFrame.push_back((ThreadSeconds() - start) / static_cast<double>(frames));
        }
    }
    // All plug-ins are suspended before the interrupt check, so an interrupted run also leaves
    // them suspended and reports nothing.
    for (Subject& s : subjects) s.plugin->suspend();
    if (Interrupted()) throw Failure(ExitInterrupted, "interrupted");
    PrintTaken(subjects);
    PrintTable(subjects, o);
    return ExitOk;
}

}  // namespace vst2host
