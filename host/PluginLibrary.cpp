#include "host/PluginLibrary.h"

#include <sys/stat.h>

#include <cstdio>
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

// Whether the file begins as a shared library of this system does (ELF, or PE's "MZ").
bool LooksLikeLibrary(const std::string& path) {
    char head[4] = {};
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return true;  // the loader will say why it cannot be read
    const size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
#ifdef _WIN32
    return n >= 2 && head[0] == 'M' && head[1] == 'Z';
#else
    return n == 4 && head[0] == 0x7F && head[1] == 'E' && head[2] == 'L' && head[3] == 'F';
#endif
}

}  // namespace

PluginLibrary::~PluginLibrary() {
#ifdef _WIN32
    if (handle != nullptr) FreeLibrary(static_cast<HMODULE>(handle));
#else
    if (handle != nullptr) dlclose(handle);
#endif
}

bool PluginLibrary::load(const std::string& given) {
    struct stat st {};
    if (stat(given.c_str(), &st) != 0) {
        lastError = given + ": no such file";
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        lastError = given + ": is a folder, not a plug-in library";
        return false;
    }
    if (!LooksLikeLibrary(given)) {
        lastError = given + ": not a plug-in library (not a shared library at all)";
        return false;
    }
    // The loader searches the library path for a bare name; "./" makes it this folder's file.
    const std::string path = given.find_first_of("/\\") == std::string::npos ? "./" + given : given;
#ifdef _WIN32
    HMODULE h = LoadLibraryA(path.c_str());
    if (h == nullptr) {
        lastError = given + ": cannot load it (error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    handle = h;
    auto sym = [&](const char* name) { return reinterpret_cast<void*>(GetProcAddress(h, name)); };
#else
    handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        lastError = given + ": cannot load it (" +
                    (why != nullptr ? std::string(why) : std::string("unknown error")) + ")";
        return false;
    }
    auto sym = [&](const char* name) { return dlsym(handle, name); };
#endif
    void* f = sym("VSTPluginMain");
    if (f == nullptr) f = sym("main");
    if (f == nullptr) {
        lastError = given + " is not a VST 2 plug-in (no VSTPluginMain or main)";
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
