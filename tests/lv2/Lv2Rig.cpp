/*
 * Implements the lilv test host: World loads the built bundle and looks up plug-ins and presets by
 * URI, and Rig instantiates one plug-in with a buffer per port. A Rig keeps World's lilv world and
 * plug-in pointers, so the World must outlive it. Callers construct a Rig, call connectAll, then
 * activate, and only then call run.
 */
#include "tests/lv2/Lv2Rig.h"

#include <cmath>
#include <stdexcept>

namespace lv2test {

World::World() : world(lilv_world_new()) {
    // A bundle is named by its directory URI, so the path gets a trailing slash.
    LilvNode* bundle = lilv_new_file_uri(world, nullptr, ORVEL_LV2_BUNDLE "/");
    lilv_world_load_bundle(world, bundle);
    lilv_node_free(bundle);
}

World::~World() { lilv_world_free(world); }

const LilvPlugin* World::plugin(const BuildCase& b) const {
    LilvNode* u = lilv_new_uri(world, Uri(b).c_str());
    const LilvPlugin* p = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world), u);
    lilv_node_free(u);
    // A missing plug-in throws here rather than returning null, so callers never check.
    if (p == nullptr) throw std::runtime_error("no plug-in " + Uri(b));
    return p;
}

World::Preset World::preset(const LilvNode* node) const {
    LilvNode* label = uri(LILV_NS_RDFS "label");
    LilvNode* port = uri(LILV_NS_LV2 "port");
    LilvNode* symbol = uri(LILV_NS_LV2 "symbol");
    LilvNode* value = uri("http://lv2plug.in/ns/ext/presets#value");
    // The preset's own data is loaded first; otherwise the label and port queries below could find
    // nothing.
    lilv_world_load_resource(world, node);
    Preset p;
    if (LilvNode* name = lilv_world_get(world, node, label, nullptr)) {
        p.label = lilv_node_as_string(name);
        lilv_node_free(name);
    }
    LilvNodes* entries = lilv_world_find_nodes(world, node, port, nullptr);
    LILV_FOREACH(nodes, i, entries) {
        const LilvNode* entry = lilv_nodes_get(entries, i);
        LilvNode* sym = lilv_world_get(world, entry, symbol, nullptr);
        LilvNode* val = lilv_world_get(world, entry, value, nullptr);
        // Port entries lacking a symbol or a value are skipped, so a preset with none yields an
        // empty map.
        if (sym != nullptr && val != nullptr) p.values[lilv_node_as_string(sym)] = lilv_node_as_float(val);
        lilv_node_free(sym);
        lilv_node_free(val);
    }
    lilv_nodes_free(entries);
    for (LilvNode* n : {label, port, symbol, value}) lilv_node_free(n);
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
        // Audio ports get `frames` zeroed samples (512 in the realtime test). Every other port
        // gets a single slot holding its default.
        buffers.emplace_back(isAudio ? frames : 1, isAudio ? 0.0f : defaults[i]);
    }
    lilv_node_free(audio);
    // Null features means the plug-in gets none; on refusal instance stays null and ok() is false.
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
        // With reverse and n = 4, ports connect as 3, 2, 1, 0.
        const uint32_t i = reverse ? n - 1 - k : k;
        connect(i, buffers[i].data());
    }
}

// `start` continues the phase across blocks, so block 2 of 512 frames begins at sample 1024. Each
// channel is offset by a further 0.5 rad. `frames` must not exceed the buffer size given to the
// constructor.
void Rig::sine(double amplitude, double hz, double rate, long start, uint32_t frames) {
    for (int c = 0; c < channels; ++c)
        for (uint32_t n = 0; n < frames; ++n)
            in(c)[n] = static_cast<float>(
                amplitude * std::sin(2.0 * M_PI * hz * double(start + long(n)) / rate + c * 0.5));
}

}  // namespace lv2test
