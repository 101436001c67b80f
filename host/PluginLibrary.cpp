#include "PluginLibrary.h"

#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace vst2host {
namespace {

// The instance being created: main calls back before its record exists.
thread_local HostState* creating = nullptr;

HostState* StateOf(vst2::AEffect* e) {
    if (e != nullptr && e->user != nullptr) return static_cast<HostState*>(e->user);
    return creating;
}

intptr_t VST_CALL Callback(vst2::AEffect* e, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                           float opt) {
    (void)value;
    HostState* s = StateOf(e);
    if (s == nullptr) return opcode == vst2::audioMasterVersion ? 2400 : 0;
    switch (opcode) {
    case vst2::audioMasterVersion: return s->version;
    case vst2::audioMasterAutomate: s->automations.push_back({index, opt}); return 0;
    case vst2::audioMasterGetSampleRate: return static_cast<intptr_t>(s->sampleRate);
    case vst2::audioMasterGetBlockSize: return s->blockSize;
    case vst2::audioMasterGetVendorString:
        if (ptr != nullptr) std::strcpy(static_cast<char*>(ptr), "Tolvern Audio");
        return ptr != nullptr;
    case vst2::audioMasterGetProductString:
        if (ptr != nullptr) std::strcpy(static_cast<char*>(ptr), "orvel-host");
        return ptr != nullptr;
    case vst2::audioMasterGetCurrentProcessLevel: return s->processLevel;
    // No time info, no events, no window: this host answers "cannot do" to every capability.
    case vst2::audioMasterCanDo: return ptr != nullptr ? -1 : 0;
    case vst2::audioMasterGetTime: return 0;
    default: return 0;
    }
}

}  // namespace

PluginLibrary::~PluginLibrary() {
#ifdef _WIN32
    if (handle != nullptr) FreeLibrary(static_cast<HMODULE>(handle));
#else
    if (handle != nullptr) dlclose(handle);
#endif
}

bool PluginLibrary::load(const std::string& path) {
#ifdef _WIN32
    HMODULE h = LoadLibraryA(path.c_str());
    if (h == nullptr) {
        lastError = "cannot load " + path + " (error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    handle = h;
    auto sym = [&](const char* name) { return reinterpret_cast<void*>(GetProcAddress(h, name)); };
#else
    handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        lastError = "cannot load " + path + ": " + (why != nullptr ? why : "unknown error");
        return false;
    }
    auto sym = [&](const char* name) { return dlsym(handle, name); };
#endif
    void* f = sym("VSTPluginMain");
    if (f == nullptr) f = sym("main");
    if (f == nullptr) {
        lastError = path + " is not a VST 2 plug-in (no VSTPluginMain or main)";
        return false;
    }
    entryPoint = reinterpret_cast<vst2::MainProc>(f);
    return true;
}

vst2::AEffect* CreateInstance(vst2::MainProc entry, HostState& state) {
    creating = &state;
    vst2::AEffect* e = entry(Callback);
    creating = nullptr;
    if (e == nullptr || e->magic != vst2::kEffectMagic) return nullptr;
    e->user = &state;
    return e;
}

}  // namespace vst2host
