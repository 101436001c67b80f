/*
 * Wraps one plug-in instance: the constructor loads the library, has CreateInstance register the
 * HostState so callbacks find it, then sends effOpen; the destructor suspends and closes. resume
 * and suspend send effMainsChanged only when the running state actually changes.
 */
#include "host/PluginInstance.h"

#include <algorithm>
#include <cstring>

#include "host/Failure.h"

namespace vst2host {

PluginInstance::PluginInstance(const std::string& path) : libraryPath(path) {
    if (!library.load(path))
        throw Failure(library.brokenEntry() ? ExitPluginFault : ExitPlugin, library.error());
    std::string fault;
    // A nonempty fault means the returned record failed its check, reported apart from a null
    // effect.
    e = CreateInstance(library.entry(), state, &fault);
    if (!fault.empty()) throw Failure(ExitPluginFault, path + ": " + fault);
    if (e == nullptr) throw Failure(ExitPlugin, path + ": the plug-in's entry returned no effect");
    try {
        Dispatch(e, vst2::effOpen);
    } catch (const Failure& f) {
        // Rethrown with the library path in front, keeping the exit code.
        throw Failure(f.code, path + ": " + f.what());
    }
}

PluginInstance::~PluginInstance() {
    // A fault while closing changes nothing any more: the command has ended.
    try {
        suspend();
        Dispatch(e, vst2::effClose);
    } catch (const Failure&) {
    }
}

void PluginInstance::prepare(float sampleRate, int32_t blockSize) {
    // Stored before the dispatches, so callbacks made during them already answer the new rate and
    // block size.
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
        RaiseNotedFault();
        return;
    }
    // Non-replacing processing adds into the outputs, so each output channel is zeroed over frames
    // samples first.
    for (int32_t c = 0; c < e->numOutputs; ++c) std::fill_n(outputs[c], frames, 0.0f);
    if (e->process != nullptr) e->process(e, inputs, outputs, frames);
    RaiseNotedFault();
}

}  // namespace vst2host
