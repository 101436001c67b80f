// Loads a built plug-in library and creates instances of it, as a host does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/PluginLibrary.h"

namespace orveltest {

// What each library must publish.
struct BuildInfo {
    const char* name;
    int32_t uniqueId;
    int32_t channels;
    int32_t flags;
    // Count of parameters the library reports; the tests use it as the first invalid index.
    int32_t params;
    int32_t programs;
    // True for the build with two channel blocks of 20 (L then R), which pushes the shared
    // parameters from index 20 to 40.
    bool dual;
    int32_t sharedBase() const { return dual ? 40 : 20; }
};

inline void PrintTo(const BuildInfo& b, std::ostream* os) { *os << b.name; }

// Every suite using ORVEL_FOR_EACH_BUILD runs once per row here.
inline const BuildInfo kBuilds[] = {
    {"Orvel", 0x74313332, 2, 0x19, 52, 10, true},
    {"OrvelS", 0x31783336, 2, 0x11, 32, 40, false},
    {"OrvelM", 0x33383735, 1, 0x19, 32, 40, false},
};

inline std::string LibraryPath(const char* name) {
    // The directory and file suffix come from the compile definitions ORVEL_PLUGIN_DIR and
    // ORVEL_PLUGIN_SUFFIX.
    return std::string(ORVEL_PLUGIN_DIR) + "/" + name + ORVEL_PLUGIN_SUFFIX;
}

// One instance of one build, closed at the end.
class Instance {
public:
    explicit Instance(const BuildInfo& build) {
        // Throwing from the constructor fails the test before any call reaches a missing library
        // or a null effect.
        if (!lib.load(LibraryPath(build.name))) throw std::runtime_error(lib.error());
        effect = vst2host::CreateInstance(lib.entry(), state);
        if (effect == nullptr) throw std::runtime_error("no instance");
    }
    ~Instance() {
        // The null check pairs with close(): an instance closed early is not closed a second time
        // here.
        if (effect != nullptr) dispatch(vst2::effClose);
    }
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    intptr_t dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                      float opt = 0.0f) {
        return vst2host::Dispatch(effect, opcode, index, value, ptr, opt);
    }
    std::string text(int32_t opcode, int32_t index = 0) {
        // The buffer starts zeroed, so a plug-in that writes nothing yields an empty string rather
        // than garbage.
        char buf[512] = {};
        dispatch(opcode, index, 0, buf);
        return buf;
    }
    std::string name(int32_t i) { return text(vst2::effGetParamName, i); }
    std::string display(int32_t i) { return text(vst2::effGetParamDisplay, i); }
    void set(int32_t i, float v) { effect->setParameter(effect, i, v); }
    float get(int32_t i) { return effect->getParameter(effect, i); }
    // Closes the instance now; the record must not be used afterwards.
    intptr_t close() {
        const intptr_t r = dispatch(vst2::effClose);
        // Clearing the pointer after effClose makes the destructor skip its own close.
        effect = nullptr;
        return r;
    }

    // lib is declared before effect, so it is destroyed after the destructor body has sent
    // effClose and the library's code is still loaded.
    vst2host::PluginLibrary lib;
    vst2host::HostState state;
    vst2::AEffect* effect = nullptr;
};

class PerBuild : public ::testing::TestWithParam<BuildInfo> {
protected:
    // The BuildInfo row of the current parameterised run.
    const BuildInfo& build() const { return GetParam(); }
};

inline std::string BuildName(const ::testing::TestParamInfo<BuildInfo>& info) { return info.param.name; }

// Instantiates the suite over every kBuilds row, naming each run by its build name through
// BuildName.
#define ORVEL_FOR_EACH_BUILD(Suite) \
    INSTANTIATE_TEST_SUITE_P(Builds, Suite, ::testing::ValuesIn(::orveltest::kBuilds), ::orveltest::BuildName)

}  // namespace orveltest
