// libFuzzer target: one instance of a built library driven through a random
// sequence of dispatcher calls (every opcode and some far outside, classes of
// index, value and opt, valid buffers of random sizes, null pointers),
// setParameter, getParameter, process and processReplacing. The editor is
// never given a window: effEditOpen always gets a null parent.
//
// Audio work per input is bounded, so that executions stay cheap however the
// corpus grows: every input starts at a low sample rate, and each has a budget
// of frames that its process calls and its one warm-up (a glide's length of
// frames at the rate in force, at an instance's second resume) draw from; a
// call the budget cannot pay for is not made. Most inputs keep to low rates
// and short blocks; one in sixteen is wide: every sample rate and block size,
// up to the extreme ones, in its process calls. The budget covers a warm-up
// at rates up to 48 kHz; one at 384 kHz would run the same code for eight
// times longer. (Inputs allowed to pay for those filled the corpus and spent
// most of the time warming up at 384 kHz.)
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "host/PluginLibrary.h"
#include "model/SampleRate.h"

namespace {

// Reads the fuzzer's bytes; zeros once they run out.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data(data), size(size) {}
    bool empty() const { return at >= size; }
    uint8_t byte() { return at < size ? data[at++] : 0; }
    uint32_t word() {
        uint32_t w = 0;
        for (int i = 0; i < 4; ++i) w = w << 8 | byte();
        return w;
    }
    template <class T, size_t N>
    T pick(const T (&choices)[N]) {
        return choices[byte() % N];
    }
    // From the first `light` choices, or from all of them in a wide input.
    template <class T, size_t N>
    T pick(const T (&choices)[N], size_t light) {
        return choices[byte() % (wide ? N : light)];
    }
    bool wide = false;

private:
    const uint8_t* data;
    size_t size;
    size_t at = 0;
};

constexpr int32_t kFarOpcodes[] = {
    -1, 81, 100, 1000, 0x7fff, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()};
constexpr intptr_t kValues[] = {0,
                                1,
                                -1,
                                2,
                                9,
                                10,
                                39,
                                40,
                                1024,
                                44100,
                                std::numeric_limits<intptr_t>::max(),
                                std::numeric_limits<intptr_t>::min()};
// Each table's first part is what light inputs pick from; wide inputs pick from all of it.
constexpr float kOpts[] = {0.0f, 1.0f,     -1.0f,     1000.0f, 8000.0f, 1e9f,     1e-40f,
                           NAN,  INFINITY, -INFINITY, 0.5f,    999.0f,  44100.0f, 384000.0f};
constexpr size_t kLightOpts = 12;
constexpr int32_t kFrames[] = {-7, 0, 1, 2, 17, 64, 256, 511, 512};
constexpr size_t kLightFrames = 6;
constexpr int32_t kMaxFrames = 512;
// The rate every input starts at, before its first call.
constexpr float kLightRates[] = {1000.0f, 4000.0f, 8000.0f};
// Frames of audio work an input may ask for.
constexpr int64_t kBudget = 8192;

// What an input's audio work has cost so far, from the calls it makes.
class Budget {
public:
    Budget(int64_t frames, float rate) : left(frames), rate(rate) {}
    // A sample rate asked for; the engine keeps only those it takes.
    void rateAsked(float r) {
        if (orvel::SampleRateSupported(r)) rate = std::max(rate, r);
    }
    // Whether a process call of this many frames may be made (and pays it).
    bool process(int32_t frames) { return pay(std::max(frames, 0)); }
    // Whether a resume may be made: the second one warms up for a glide's
    // length, fs / 6.3 frames (fs at most the highest rate asked for).
    bool resume() {
        if (++resumes != 2) return true;
        if (pay(int64_t(rate / 6.0f) + 1)) return true;
        --resumes;
        return false;
    }

private:
    bool pay(int64_t frames) {
        if (frames > left) return false;
        left -= frames;
        return true;
    }
    int64_t left;
    float rate;
    int resumes = 0;
};

struct Plugin {
    vst2host::PluginLibrary lib;
    bool loaded = false;
};

Plugin& Library(int which) {
    static Plugin plugins[3];
    static const char* names[3] = {"Orvel", "OrvelS", "OrvelM"};
    Plugin& p = plugins[which];
    if (!p.loaded) {
        if (!p.lib.load(std::string(ORVEL_PLUGIN_DIR) + "/" + names[which] + ".so")) __builtin_trap();
        p.loaded = true;
    }
    return p;
}

int32_t Index(Bytes& in, const vst2::AEffect* e) {
    const int32_t P = e->numParams;
    const int32_t classes[] = {0,
                               1,
                               -1,
                               P - 1,
                               P,
                               P + 1,
                               20,
                               40,
                               std::numeric_limits<int32_t>::max(),
                               std::numeric_limits<int32_t>::min()};
    const uint8_t c = in.byte();
    return c < 200 ? classes[c % 10] : int32_t(in.byte());
}

float Value(Bytes& in) {
    const uint8_t c = in.byte();
    if (c < 128) return float(c) / 127.0f;
    const uint32_t bits = in.word();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Audio buffers with random content, or null pointers in some places.
struct Audio {
    std::vector<float> samples = std::vector<float>(4 * kMaxFrames);
    float* ins[2] = {samples.data(), samples.data() + kMaxFrames};
    float* outs[2] = {samples.data() + 2 * kMaxFrames, samples.data() + 3 * kMaxFrames};

    void run(Bytes& in, vst2::AEffect* e, bool replacing, Budget& budget) {
        const int32_t frames = in.pick(kFrames, kLightFrames);
        const uint8_t shape = in.byte();
        for (int32_t n = 0; n < kMaxFrames; n += 8) {
            const float v = shape & 1 ? Value(in) : float(in.byte()) / 128.0f - 1.0f;
            for (int c = 0; c < 2; ++c) ins[c][n] = v;
        }
        float* nullIns[2] = {nullptr, nullptr};
        float** inputs = shape % 13 == 5 ? nullptr : shape % 13 == 6 ? nullIns : ins;
        float** outputs = shape % 13 == 7 ? nullptr : outs;
        if (!budget.process(frames)) return;
        if (replacing)
            e->processReplacing(e, inputs, outputs, frames);
        else
            e->process(e, inputs, outputs, frames);
    }
};

// One dispatcher call; answers false once the instance has been closed.
bool Dispatch(Bytes& in, vst2::AEffect* e, Budget& budget) {
    const uint8_t which = in.byte();
    const int32_t opcode = which < 220 ? int32_t(which % 81) : in.pick(kFarOpcodes);
    const int32_t index = Index(in, e);
    const intptr_t value = in.byte() < 200 ? in.pick(kValues) : intptr_t(int32_t(in.word()));
    const float opt = in.pick(kOpts, kLightOpts);
    // A valid buffer of 512 to 4082 bytes filled with one non-zero byte and
    // ending in a zero, or a null pointer.
    const size_t length = 512 + size_t(in.byte()) * 14;
    std::vector<char> buffer(length, char(in.byte() | 1));
    buffer.back() = 0;
    void* ptr = in.byte() % 4 == 0 || opcode == vst2::effEditOpen ? nullptr : buffer.data();
    if (opcode == vst2::effSetSampleRate || opcode == vst2::effSetBlockSizeAndSampleRate)
        budget.rateAsked(opt);
    if (opcode == vst2::effMainsChanged && value != 0 && !budget.resume()) return true;
    if (opcode == vst2::effClose) {
        e->dispatcher(e, opcode, index, value, ptr, opt);
        return false;
    }
    e->dispatcher(e, opcode, index, value, ptr, opt);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bytes in(data, size);
    Plugin& plugin = Library(in.byte() % 3);
    vst2host::HostState host;
    vst2::AEffect* e = vst2host::CreateInstance(plugin.lib.entry(), host);
    if (e == nullptr) __builtin_trap();
    const uint8_t mode = in.byte();
    in.wide = mode % 16 == 0;
    const float rate = kLightRates[mode / 16 % 3];
    e->dispatcher(e, vst2::effSetSampleRate, 0, 0, nullptr, rate);
    Budget budget(kBudget, rate);
    Audio audio;
    bool open = true;
    for (int step = 0; open && step < 256 && !in.empty(); ++step) {
        switch (in.byte() % 6) {
        case 0:
        case 1: open = Dispatch(in, e, budget); break;
        case 2: e->setParameter(e, Index(in, e), Value(in)); break;
        case 3: {
            const float v = e->getParameter(e, Index(in, e));
            if (!(v >= 0.0f && v <= 1.0f)) __builtin_trap();  // stored values are always clamped
            break;
        }
        case 4: audio.run(in, e, true, budget); break;
        default: audio.run(in, e, false, budget); break;
        }
    }
    if (open) e->dispatcher(e, vst2::effClose, 0, 0, nullptr, 0.0f);
    return 0;
}
