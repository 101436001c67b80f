#include "PluginInstance.h"

#include <algorithm>
#include <cstring>

#include "Failure.h"
#include "TextMatch.h"

namespace vst2host {

PluginInstance::PluginInstance(const std::string& path) : libraryPath(path) {
    if (!library.load(path)) throw Failure(ExitPlugin, library.error());
    e = CreateInstance(library.entry(), state);
    if (e == nullptr) throw Failure(ExitPlugin, path + ": the plug-in's entry returned no effect");
    if (e->numInputs < 0 || e->numOutputs < 0 || e->numParams < 0 || e->numPrograms < 0) {
        Dispatch(e, vst2::effClose);
        throw Failure(ExitPlugin, path + ": the plug-in publishes negative channel or parameter counts");
    }
    Dispatch(e, vst2::effOpen);
}

PluginInstance::~PluginInstance() {
    suspend();
    Dispatch(e, vst2::effClose);
}

std::string PluginInstance::text(int32_t opcode, int32_t index) {
    // Far larger than any limit: plug-ins that overrun the conventional sizes stay harmless.
    char buf[512] = {};
    Dispatch(e, opcode, index, 0, buf);
    buf[sizeof buf - 1] = 0;
    return AsUtf8(buf);
}

std::string PluginInstance::shownValue(int32_t index) {
    const std::string display = Trimmed(text(vst2::effGetParamDisplay, index));
    const std::string label = Trimmed(text(vst2::effGetParamLabel, index));
    if (label.empty() || (display.size() >= label.size() &&
                          display.compare(display.size() - label.size(), label.size(), label) == 0))
        return display;
    return display + " " + label;
}

std::string PluginInstance::programName(int32_t index) {
    char buf[512] = {};
    if (Dispatch(e, vst2::effGetProgramNameIndexed, index, 0, buf) != 0) {
        buf[sizeof buf - 1] = 0;
        return AsUtf8(buf);
    }
    // Without indexed names: select the program, read its name, select the old one again.
    const int32_t current = currentProgram();
    selectProgram(index);
    std::string name = text(vst2::effGetProgramName);
    selectProgram(current);
    return name;
}

int32_t PluginInstance::findParameter(const std::string& name) {
    int32_t folded = -1, foldedCount = 0;
    for (int32_t i = 0; i < e->numParams; ++i) {
        const std::string n = Trimmed(parameterName(i));
        if (n == name) return i;
        if (Folded(n) == Folded(name)) {
            if (foldedCount++ == 0) folded = i;
        }
    }
    return foldedCount == 1 ? folded : -1;
}

std::vector<std::string> PluginInstance::namesLike(const std::string& name) {
    std::vector<std::string> like;
    const std::string folded = Folded(name);
    for (int32_t i = 0; i < e->numParams && !folded.empty(); ++i) {
        const std::string n = Trimmed(parameterName(i));
        if (Folded(n).compare(0, folded.size(), folded) == 0) like.push_back(n);
    }
    return like;
}

void PluginInstance::prepare(float sampleRate, int32_t blockSize) {
    state.sampleRate = sampleRate;
    state.blockSize = blockSize;
    Dispatch(e, vst2::effSetSampleRate, 0, 0, nullptr, sampleRate);
    Dispatch(e, vst2::effSetBlockSize, 0, blockSize);
}

void PluginInstance::resume() {
    if (running) return;
    Dispatch(e, vst2::effMainsChanged, 0, 1);
    running = true;
}

void PluginInstance::suspend() {
    if (!running) return;
    Dispatch(e, vst2::effMainsChanged, 0, 0);
    running = false;
}

void PluginInstance::process(float** inputs, float** outputs, int32_t frames) {
    if ((e->flags & vst2::effFlagsCanReplacing) != 0 && e->processReplacing != nullptr) {
        e->processReplacing(e, inputs, outputs, frames);
        return;
    }
    for (int32_t c = 0; c < e->numOutputs; ++c) std::fill_n(outputs[c], frames, 0.0f);
    if (e->process != nullptr) e->process(e, inputs, outputs, frames);
}

}  // namespace vst2host
