#include "host/PluginInstance.h"

#include <algorithm>
#include <cstring>

#include "host/Failure.h"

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
