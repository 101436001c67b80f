#include "Lv2Rig.h"

#include <cmath>
#include <stdexcept>

namespace lv2test {

World::World() : world(lilv_world_new()) {
    LilvNode* bundle = lilv_new_file_uri(world, nullptr, ORVEL_LV2_BUNDLE "/");
    lilv_world_load_bundle(world, bundle);
    lilv_node_free(bundle);
}

World::~World() { lilv_world_free(world); }

const LilvPlugin* World::plugin(const BuildCase& b) const {
    LilvNode* u = lilv_new_uri(world, Uri(b).c_str());
    const LilvPlugin* p = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world), u);
    lilv_node_free(u);
    if (p == nullptr) throw std::runtime_error("no plug-in " + Uri(b));
    return p;
}

Rig::Rig(const World& w, const BuildCase& b, double rate, uint32_t frames)
    : world(w.world), plugin(w.plugin(b)), channels(b.channels) {
    const uint32_t ports = lilv_plugin_get_num_ports(plugin);
    std::vector<float> defaults(ports);
    lilv_plugin_get_port_ranges_float(plugin, nullptr, nullptr, defaults.data());
    LilvNode* audio = lilv_new_uri(w.world, LILV_URI_AUDIO_PORT);
    for (uint32_t i = 0; i < ports; ++i) {
        const bool isAudio = lilv_port_is_a(plugin, lilv_plugin_get_port_by_index(plugin, i), audio);
        buffers.emplace_back(isAudio ? frames : 1, isAudio ? 0.0f : defaults[i]);
    }
    lilv_node_free(audio);
    instance = lilv_plugin_instantiate(plugin, rate, nullptr);
}

Rig::~Rig() {
    if (instance != nullptr) lilv_instance_free(instance);
}

uint32_t Rig::index(const std::string& symbol) const {
    LilvNode* s = lilv_new_string(world, symbol.c_str());
    const LilvPort* port = lilv_plugin_get_port_by_symbol(plugin, s);
    lilv_node_free(s);
    if (port == nullptr) throw std::runtime_error("no port " + symbol);
    return lilv_port_get_index(plugin, port);
}

void Rig::connectAll(bool reverse) {
    const auto n = static_cast<uint32_t>(buffers.size());
    for (uint32_t k = 0; k < n; ++k) {
        const uint32_t i = reverse ? n - 1 - k : k;
        connect(i, buffers[i].data());
    }
}

void Rig::sine(double amplitude, double hz, double rate, long start, uint32_t frames) {
    for (int c = 0; c < channels; ++c)
        for (uint32_t n = 0; n < frames; ++n)
            in(c)[n] = static_cast<float>(
                amplitude * std::sin(2.0 * M_PI * hz * double(start + long(n)) / rate + c * 0.5));
}

}  // namespace lv2test
