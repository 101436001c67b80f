// The plug-in library's one export: the descriptors of the three builds.
#include <string>

#include "formats/lv2/Lv2Plugin.h"
#include "formats/lv2/Uris.h"
#include "platform/lv2/Vocabulary.h"

namespace orvel {
namespace {

// Adapts the LV2 C callbacks to the Lv2Plugin<B> instance behind each handle, one set of static
// functions per build.
template <class B>
struct Descriptor {
    static LV2_Handle instantiate(const LV2_Descriptor*, double rate, const char*,
                                  const LV2_Feature* const*) {
        // The returned object is the handle every callback below casts back; cleanup deletes it.
        return Lv2Plugin<B>::create(rate);
    }
    static Lv2Plugin<B>* self(LV2_Handle h) { return static_cast<Lv2Plugin<B>*>(h); }
    static void connect(LV2_Handle h, uint32_t port, void* data) { self(h)->connect(port, data); }
    static void activate(LV2_Handle h) { self(h)->activate(); }
    static void run(LV2_Handle h, uint32_t frames) { self(h)->run(frames); }
    static void deactivate(LV2_Handle h) { self(h)->deactivate(); }
    static void cleanup(LV2_Handle h) { delete self(h); }
    // No extension interface is offered for any URI.
    static const void* extensionData(const char*) { return nullptr; }

    static const LV2_Descriptor* get() {
        // Static, so the descriptor's URI pointer stays valid; both are built on the first call
        // only.
        static const std::string uri = lv2uri::Plugin<B>();
        static const LV2_Descriptor d = {uri.c_str(), instantiate, connect, activate,
                                         run,         deactivate,  cleanup, extensionData};
        return &d;
    }
};

}  // namespace
}  // namespace orvel

// Index 0 to 2 picks a build; any other index answers nullptr, ending a host's enumeration.
LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor(uint32_t index) {
    switch (index) {
    case 0: return orvel::Descriptor<orvel::DualBuild>::get();
    case 1: return orvel::Descriptor<orvel::StereoBuild>::get();
    case 2: return orvel::Descriptor<orvel::MonoBuild>::get();
    default: return nullptr;
    }
}
