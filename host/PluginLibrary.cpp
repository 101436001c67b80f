#include "host/PluginLibrary.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <mutex>

#include "host/Memory.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#include <link.h>
#endif

namespace vst2host {
namespace {

// The instances this host made, each with its state. The callback finds the
// state here and never reads through the effect pointer it is given: a plug-in
// may hand over any value.
std::mutex registryLock;
std::map<const vst2::AEffect*, HostState*> registry;
// The instance being created: its entry calls back before its record exists.
thread_local HostState* creating = nullptr;

HostState* StateOf(vst2::AEffect* e) {
    if (creating != nullptr) return creating;
    if (e == nullptr) return nullptr;
    const std::lock_guard<std::mutex> hold(registryLock);
    const auto found = registry.find(e);
    if (found != registry.end()) return found->second;
    char address[40];
    std::snprintf(address, sizeof address, "%p", static_cast<void*>(e));
    NoteFault(std::string("the plug-in called the host with an effect pointer (") + address +
              ") that is none of its instances");
    return nullptr;
}

intptr_t VST_CALL Callback(vst2::AEffect* e, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                           float opt) {
    (void)value;
    HostState* s = StateOf(e);
    if (s == nullptr) return opcode == vst2::audioMasterVersion ? 2400 : 0;
    // Texts the host writes go into the plug-in's buffer: it must be there.
    const bool buffer = ptr != nullptr && Readable(ptr, 64);
    switch (opcode) {
    case vst2::audioMasterVersion: return s->version;
    case vst2::audioMasterAutomate:
        s->automations.push_back({index, opt});
        s->edits.push_back({opcode, index, opt});
        return 0;
    case vst2::audioMasterBeginEdit:
    case vst2::audioMasterEndEdit: s->edits.push_back({opcode, index, 0.0f}); return 0;
    case vst2::audioMasterGetSampleRate: return static_cast<intptr_t>(s->sampleRate);
    case vst2::audioMasterGetBlockSize: return s->blockSize;
    case vst2::audioMasterGetVendorString:
        if (buffer) std::strcpy(static_cast<char*>(ptr), "Tolvern Audio");
        return buffer;
    case vst2::audioMasterGetProductString:
        if (buffer) std::strcpy(static_cast<char*>(ptr), "orvel-host");
        return buffer;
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
    const char* name = "VSTPluginMain";
    void* f = sym(name);
    if (f == nullptr) f = sym(name = "main");
    if (f == nullptr) {
        lastError = given + " is not a VST 2 plug-in (no VSTPluginMain or main)";
        return false;
    }
    // The entry must be a function: an exported variable of that name is not one.
#ifndef _WIN32
    Dl_info where{};
    void* entry = nullptr;
    const bool typed = dladdr1(f, &where, &entry, RTLD_DL_SYMENT) != 0 && entry != nullptr;
    const auto* symbol = static_cast<const ElfW(Sym)*>(entry);
    const int type = typed ? ELF64_ST_TYPE(symbol->st_info) : STT_FUNC;
    if (type != STT_FUNC && type != STT_GNU_IFUNC) {
        lastError = given + ": its " + name + " is not a function (it is data): not a VST 2 entry";
        faulty = true;
        return false;
    }
#endif
    if (!Executable(f)) {
        lastError = given + ": its " + name + " does not point at code: not a VST 2 entry";
        faulty = true;
        return false;
    }
    entryPoint = reinterpret_cast<vst2::MainProc>(f);
    return true;
}

HostState::~HostState() {
    const std::lock_guard<std::mutex> hold(registryLock);
    for (auto i = registry.begin(); i != registry.end();)
        i = i->second == this ? registry.erase(i) : std::next(i);
}

vst2::AEffect* CreateInstance(vst2::MainProc entry, HostState& state, std::string* fault) {
    creating = &state;
    vst2::AEffect* e = entry(Callback);
    creating = nullptr;
    if (e == nullptr) return nullptr;
    const std::string why = RecordFault(e);
    if (!why.empty()) {
        if (fault != nullptr) *fault = why;
        return nullptr;
    }
    e->user = &state;
    const std::lock_guard<std::mutex> hold(registryLock);
    registry[e] = &state;
    return e;
}

}  // namespace vst2host
