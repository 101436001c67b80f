// The library's one export: the host calls it to create an effect instance.
#include <new>

#include "formats/vst2/uPlugin.h"
#include "platform/os/FloatingPoint.h"

namespace {

// Exceptions are masked on the thread that loads the library, as on creation.
struct LoadTimeFloatingPoint {
    LoadTimeFloatingPoint() { os::MaskFloatingPointExceptions(); }
} loadTimeFloatingPoint;

}  // namespace

extern "C" VST_EXPORT vst2::AEffect* VST_CALL
OrvelMain(vst2::HostCallback audioMaster) __asm__(VST_ASM_NAME("main"));

extern "C" vst2::AEffect* VST_CALL OrvelMain(vst2::HostCallback audioMaster) {
    if (audioMaster == nullptr) return nullptr;
    if (audioMaster(nullptr, vst2::audioMasterVersion, 0, 0, nullptr, 0.0f) == 0) return nullptr;
    auto* plugin = new (std::nothrow) orvel::APlugin(audioMaster);
    return plugin != nullptr ? plugin->getAeffect() : nullptr;
}
