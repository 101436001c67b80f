// Loading a VST 2 plug-in library and creating instances of it, as a host does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/EffectRecord.h"
#include "platform/vst2/AEffect.h"

namespace vst2host {

// A loaded library; unloaded when destroyed.
class PluginLibrary {
public:
    PluginLibrary() = default;
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    // Loads the library file and finds its entry (VSTPluginMain, else main). A
    // path is a file path: a name without a folder means the file in the current
    // folder, never one the system's library search finds. On failure answers
    // false and describes the problem in error().
    bool load(const std::string& path);
    vst2::MainProc entry() const { return entryPoint; }
    const std::string& error() const { return lastError; }
    // The failure is a broken library (an entry that is no function), not a missing one.
    bool brokenEntry() const { return faulty; }

private:
    void* handle = nullptr;
    vst2::MainProc entryPoint = nullptr;
    std::string lastError;
    bool faulty = false;
};

// What the host answers and records through its callback.
struct HostState {
    HostState() = default;
    ~HostState();  // the callback forgets the instances answered from this state
    HostState(const HostState&) = delete;
    HostState& operator=(const HostState&) = delete;

    intptr_t version = 2400;                                // audioMasterVersion answer
    float sampleRate = 44100.0f;                            // audioMasterGetSampleRate
    intptr_t blockSize = 512;                               // audioMasterGetBlockSize
    intptr_t processLevel = vst2::kVstProcessLevelUnknown;  // audioMasterGetCurrentProcessLevel
    struct Automation {
        int32_t index;
        float value;
    };
    std::vector<Automation> automations;  // audioMasterAutomate reports, in order
    struct Call {
        int32_t opcode;  // audioMasterAutomate, audioMasterBeginEdit or audioMasterEndEdit
        int32_t index;
        float value;  // automate's value; 0 for the others
    };
    std::vector<Call> edits;  // the automation and the gestures around it, in order
};

// Creates an instance through the library's entry with a callback answering from
// `state`; null when the plug-in refuses, or when the record it gives breaks the
// rules (see RecordFault), described then in `fault` when given. The state must
// outlive the instance.
vst2::AEffect* CreateInstance(vst2::MainProc entry, HostState& state, std::string* fault = nullptr);

}  // namespace vst2host
