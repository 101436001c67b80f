// A small LV2 host for tests, through lilv: a world that holds the built bundle
// alone, and an instance whose ports each have their own buffer.
#pragma once

#include <lilv/lilv.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace lv2test {

struct BuildCase {
    const char* name;
    int channels;
    bool dual;  // channel parameters named with "L" and "R"
};
inline constexpr BuildCase Builds[] = {{"Orvel", 2, true}, {"OrvelS", 2, false}, {"OrvelM", 1, false}};

inline std::string Uri(const BuildCase& b) { return std::string("https://tolvern.audio/lv2/") + b.name; }
// A channel parameter's symbol in build b (the left one in the dual build).
inline std::string ChannelSymbol(const BuildCase& b, const std::string& name, char side = 'L') {
    return b.dual ? name + side : name;
}

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    const LilvPlugin* plugin(const BuildCase& b) const;
    LilvNode* uri(const char* text) const { return lilv_new_uri(world, text); }
    // The label of a preset and its port values by symbol.
    struct Preset {
        std::string label;
        std::map<std::string, float> values;
    };
    Preset preset(const LilvNode* preset) const;
    LilvWorld* world;
};

class Rig {
public:
    // Instantiates at `rate`; ok() is false when the plug-in refuses. Control
    // buffers start at the ports' defaults; nothing is connected yet.
    Rig(const World& w, const BuildCase& b, double rate, uint32_t frames);
    ~Rig();
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;

    bool ok() const { return instance != nullptr; }
    uint32_t index(const std::string& symbol) const;
    // Connects every port to its buffer, in index order or the reverse.
    void connectAll(bool reverse = false);
    void connect(uint32_t port, void* data) { lilv_instance_connect_port(instance, port, data); }
    void activate() { lilv_instance_activate(instance); }
    void deactivate() { lilv_instance_deactivate(instance); }
    void run(uint32_t frames) { lilv_instance_run(instance, frames); }

    float& control(const std::string& symbol) { return buffers[index(symbol)][0]; }
    float* in(int c) { return buffers[static_cast<size_t>(c)].data(); }
    float* out(int c) { return buffers[static_cast<size_t>(channels + c)].data(); }
    // Fills the inputs with a sine of `amplitude` at `hz`, from frame `start`.
    void sine(double amplitude, double hz, double rate, long start, uint32_t frames);

    LilvWorld* world;
    const LilvPlugin* plugin;
    LilvInstance* instance = nullptr;
    int channels;
    std::vector<std::vector<float>> buffers;  // one per port; a control port's holds one value
};

}  // namespace lv2test
