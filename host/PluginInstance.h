// One opened instance of a plug-in, driven only through its effect record.
#pragma once

#include <string>
#include <vector>

#include "PluginLibrary.h"

namespace vst2host {

class PluginInstance {
public:
    // Loads the library, creates an instance and opens it; throws Failure
    // (ExitPlugin) naming the problem.
    explicit PluginInstance(const std::string& path);
    // Suspends a running instance, then closes it.
    ~PluginInstance();
    PluginInstance(const PluginInstance&) = delete;
    PluginInstance& operator=(const PluginInstance&) = delete;

    vst2::AEffect* effect() const { return e; }
    HostState& host() { return state; }
    const std::string& path() const { return libraryPath; }
    int32_t inputs() const { return e->numInputs; }
    int32_t outputs() const { return e->numOutputs; }
    int32_t parameters() const { return e->numParams; }
    int32_t programs() const { return e->numPrograms; }

    // A text the plug-in writes into a cleared host buffer, as UTF-8.
    std::string text(int32_t opcode, int32_t index = 0);
    std::string parameterName(int32_t index) { return text(vst2::effGetParamName, index); }
    // The display text followed by the label when the plug-in gives one.
    std::string shownValue(int32_t index);
    std::string programName(int32_t index);

    // Index of the parameter named `name`: exact, else the one name equal but for
    // case; -1 when there is none.
    int32_t findParameter(const std::string& name);
    // Names that begin like `name` (case aside), for a hint when none matches.
    std::vector<std::string> namesLike(const std::string& name);
    float get(int32_t index) { return e->getParameter(e, index); }
    void set(int32_t index, float value) { e->setParameter(e, index, value); }
    void selectProgram(int32_t index) { Dispatch(e, vst2::effSetProgram, 0, index); }
    int32_t currentProgram() { return static_cast<int32_t>(Dispatch(e, vst2::effGetProgram)); }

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
    vst2::AEffect* e = nullptr;
    bool running = false;
};

}  // namespace vst2host
