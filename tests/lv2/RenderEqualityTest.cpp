// lv2apply against orvel-host: the same settings, given to the LV2 plug-in as
// physical port values and to the VST 2 library as the normalised values that
// stand for them, give the same render. With equal dither seeds the two are
// equal to the bit; with the seeds of two instances they differ by the dither.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/lv2/Lv2Rig.h"

namespace {

struct Setting {
    std::string symbol;
    float plain;        // the port value
    double normalised;  // the VST 2 value that shows it
};

double Linear(float x, double lo, double hi) { return (double(x) - lo) / (hi - lo); }
double Exponential(float x, double lo, double hi) { return std::log(double(x) / lo) / std::log(hi / lo); }

// Band 1 as a low shelf, band 3 peaking, a 24 dB low cut, EQ type 1, the output lowered.
std::vector<Setting> Settings(bool dual) {
    auto channel = [&](const char* name, char side) {
        return std::string(name) + (dual ? std::string(1, side) : "");
    };
    std::vector<Setting> s;
    for (char side : dual ? std::string("LR") : std::string("L")) {
        const float gain3 = side == 'L' ? 4.5f : -9.25f, freq3 = side == 'L' ? 3000.0f : 700.0f;
        s.push_back({channel("Gain3", side), gain3, Linear(gain3, -20, 20)});
        s.push_back({channel("Freq3", side), freq3, Exponential(freq3, 150, 6000)});
        s.push_back({channel("Q3", side), 2.5f, Exponential(2.5f, 0.5, 20)});
        s.push_back({channel("Gain1", side), -6.0f, Linear(-6.0f, -20, 20)});
        s.push_back({channel("Freq1", side), 120.0f, Exponential(120.0f, 20, 400)});
        s.push_back({channel("Q1", side), 0.8f, Exponential(0.8f, 0.5, 20)});
        s.push_back({channel("FLowCut", side), 80.0f, Exponential(80.0f, 20, 1000)});
        s.push_back({channel("QLowCut", side), 1.25f, Linear(1.25f, 0.5, 2)});
        s.push_back({channel("GainOut", side), -3.0f, Linear(-3.0f, -20, 20)});
    }
    s.push_back({"On1", 1.0f, 1.0});
    s.push_back({"On3", 1.0f, 1.0});
    s.push_back({"LowShelv", 1.0f, 1.0});
    s.push_back({"LowSlope", 1.0f, 0.75});  // step 1 of 5: "24dB/Oct"
    s.push_back({"EQType", 0.0f, 1.0});     // step 0 of 4: "Type1"
    return s;
}

class TempDir {
public:
    TempDir() {
        char templ[] = "/tmp/orvel-lv2-XXXXXX";
        path = mkdtemp(templ);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::string operator/(const char* name) const { return path + "/" + name; }
    std::string path;
};

void WriteInput(const std::string& path, int channels, int frames) {
    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr);
    std::vector<float> x(size_t(frames) * channels);
    uint32_t noise = 1;
    for (int n = 0; n < frames; ++n)
        for (int c = 0; c < channels; ++c) {
            noise = noise * 1664525u + 1013904223u;
            x[size_t(n) * channels + c] = float(0.3 * std::sin(2 * M_PI * (60.0 + 40 * c) * n / 48000.0) +
                                                0.2 * (double(noise >> 8) / double(1 << 24) - 0.5));
        }
    sf_writef_float(f, x.data(), frames);
    sf_close(f);
}

std::vector<float> Read(const std::string& path) {
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (f == nullptr) return {};
    std::vector<float> x(size_t(info.frames) * info.channels);
    sf_readf_float(f, x.data(), info.frames);
    sf_close(f);
    return x;
}

int Run(const std::string& command) {
    const int status = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

std::string Number(double x, int digits = 17) {
    char text[40];
    std::snprintf(text, sizeof text, "%.*g", digits, x);
    return text;
}

struct Builds {
    const char* name;
    int channels;
    bool dual;
};
constexpr Builds AllBuilds[] = {{"Orvel", 2, true}, {"OrvelS", 2, false}, {"OrvelM", 1, false}};

// Renders `in` through both formats with the dither seed given ("" for none),
// the LV2 plug-in with `controls` ("-c SYMBOL VALUE ..."), the VST 2 one with
// `settings` ("--set ..." or "--program N"); the largest difference between
// the two, or -1 when a render failed.
double MaxDifference(const char* name, const std::string& controls, const std::string& settings,
                     const TempDir& dir, const std::string& seed) {
    const std::string in = dir / "in.wav", lv2 = dir / "lv2.wav", vst = dir / "vst.wav";
    const std::string env =
        seed.empty() ? "env -u ORVEL_DITHER_SEED " : "env ORVEL_DITHER_SEED=" + seed + " ";
    const std::string lv2Command =
        env + "LV2_PATH=" + std::filesystem::path(ORVEL_LV2_BUNDLE).parent_path().string() + " lv2apply -i " +
        in + " -o " + lv2 + controls + " https://tolvern.audio/lv2/" + name;
    const std::string vstCommand = env + ORVEL_HOST " render " + ORVEL_PLUGIN_DIR "/" + name + ".so " + in +
                                   " " + vst + " --no-preroll" + settings;
    if (Run(lv2Command) != 0 || Run(vstCommand) != 0) return -1.0;
    const std::vector<float> a = Read(lv2), b = Read(vst);
    if (a.empty() || a.size() != b.size()) return -1.0;
    double worst = 0.0;
    for (size_t i = 0; i < a.size(); ++i) worst = std::fmax(worst, std::fabs(double(a[i]) - double(b[i])));
    return worst;
}

TEST(Lv2Render, EqualsTheVst2RenderOfTheSameSettings) {
    if (ORVEL_SANITIZED)
        GTEST_SKIP() << "lv2apply is not built with the sanitizers, so it cannot load this build's plug-ins";
    for (const auto& b : AllBuilds) {
        SCOPED_TRACE(b.name);
        TempDir dir;
        WriteInput(dir / "in.wav", b.channels, 24000);
        std::string controls, settings;
        for (const Setting& s : Settings(b.dual)) {
            controls += " -c " + s.symbol + " " + Number(s.plain, 9);
            settings += " --set " + s.symbol + "=norm:" + Number(s.normalised);
        }
        EXPECT_EQ(MaxDifference(b.name, controls, settings, dir, "424242"), 0.0);
        // Each instance's own seed: the dither (at most 3e-8 a frame, raised by the gains) alone differs.
        const double unseeded = MaxDifference(b.name, controls, settings, dir, "");
        EXPECT_GE(unseeded, 0.0);
        EXPECT_LT(unseeded, 1e-6);
        std::printf("%s: bit-identical with equal seeds; largest difference without: %.3g\n", b.name,
                    unseeded);
    }
}

// A preset's port values, given to lv2apply, sound as the factory program:
// the values are the nearest floats to the physical ones, so the normalised
// values they stand for may differ from the program's in the last bit.
TEST(Lv2Render, PresetsSoundAsTheFactoryPrograms) {
    if (ORVEL_SANITIZED)
        GTEST_SKIP() << "lv2apply is not built with the sanitizers, so it cannot load this build's plug-ins";
    lv2test::World world;
    for (const auto& b : AllBuilds) {
        TempDir dir;
        WriteInput(dir / "in.wav", b.channels, 24000);
        double largest = 0.0;
        for (int program : {1, 3, 5, 6, 9}) {
            SCOPED_TRACE(::testing::Message() << b.name << " program " << program);
            const std::string uri =
                "https://tolvern.audio/lv2/" + std::string(b.name) + "/preset/" + std::to_string(program);
            LilvNode* node = world.uri(uri.c_str());
            const lv2test::World::Preset preset = world.preset(node);
            lilv_node_free(node);
            ASSERT_EQ(preset.values.size(), size_t(b.dual ? 50 : 30));
            std::string controls;
            for (const auto& [symbol, value] : preset.values)
                controls += " -c " + symbol + " " + Number(value, 9);
            const double worst =
                MaxDifference(b.name, controls, " --program " + std::to_string(program), dir, "424242");
            EXPECT_GE(worst, 0.0);
            EXPECT_LT(worst, 1e-5);
            largest = std::fmax(largest, worst);
        }
        std::printf("%s: presets against programs, largest difference %.3g\n", b.name, largest);
    }
}

}  // namespace
