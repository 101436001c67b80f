// One opened instance of a plug-in, driven only through its effect record.
#pragma once

#include <string>
#include <vector>

#include "host/EffectRecord.h"
#include "host/PluginLibrary.h"

namespace vst2host {

class PluginInstance : public EffectRecord {
public:
    // Loads the library, creates an instance and opens it; throws Failure
    // (ExitPlugin) naming the problem.
    explicit PluginInstance(const std::string& path);
    // Suspends a running instance, then closes it.
    ~PluginInstance();
    PluginInstance(const PluginInstance&) = delete;
    PluginInstance& operator=(const PluginInstance&) = delete;

    HostState& host() { return state; }
    const std::string& path() const { return libraryPath; }

    // Sample rate and block size, answered to the plug-in's questions as well.
    void prepare(float sampleRate, int32_t blockSize);
    void resume();
    void suspend();
    // Replacing processing, or accumulating processing into cleared outputs when
    // the plug-in cannot replace.
    void process(float** inputs, float** outputs, int32_t frames);

private:
    PluginLibrary library;
    HostState state;
    std::string libraryPath;
    bool running = false;
};

}  // namespace vst2host
