/*
 * Builds the AEffect record that a host holds for each effect. The constructor points the record's
 * entry slots at the hostcalls functions and stores this in object, which fromAeffect recovers
 * after checking the magic. The helpers here reach the host only through the stored audioMaster
 * callback.
 */
#include "platform/vst2/AudioEffect.h"

#include "platform/vst2/HostCalls.h"

namespace vst2 {

AudioEffect::AudioEffect(HostCallback audioMaster, int32_t numPrograms, int32_t numParams)
    : audioMaster(audioMaster) {
    cEffect.magic = kEffectMagic;
    cEffect.dispatcher = hostcalls::Dispatcher;
    cEffect.process = hostcalls::Process;
    cEffect.setParameter = hostcalls::SetParameter;
    cEffect.getParameter = hostcalls::GetParameter;
    cEffect.processReplacing = hostcalls::ProcessReplacing;
    // Null means the effect offers the host no double-precision processing entry.
    cEffect.processDoubleReplacing = nullptr;
    cEffect.numPrograms = numPrograms;
    cEffect.numParams = numParams;
    // One input and two outputs stay in effect until a derived class calls setNumInputs or
    // setNumOutputs.
    cEffect.numInputs = 1;
    cEffect.numOutputs = 2;
    cEffect.ioRatio = 1.0f;
    cEffect.object = this;
    cEffect.uniqueID = 0;
    cEffect.version = 1;
}

AudioEffect::~AudioEffect() = default;

AudioEffect* AudioEffect::fromAeffect(AEffect* e) {
    if (e == nullptr || e->magic != kEffectMagic) return nullptr;
    return static_cast<AudioEffect*>(e->object);
}

void AudioEffect::setEditor(std::unique_ptr<AEffEditor> e) {
    editor = std::move(e);
    // The flag follows whether an editor is held, so passing null clears it.
    hasEditorFlag(editor != nullptr);
}

void AudioEffect::setParameterAutomated(int32_t index, float value) {
    setParameter(index, value);
    callHost(audioMasterAutomate, index, 0, nullptr, value);
}

bool AudioEffect::sizeWindow(int32_t width, int32_t height) {
    char query[] = "sizeWindow";
    // The host must answer exactly 1 to the canDo query before a resize is requested.
    if (callHost(audioMasterCanDo, 0, 0, query) != 1) return false;
    return callHost(audioMasterSizeWindow, width, height) != 0;
}

intptr_t AudioEffect::callHost(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    // Without a callback, every call answers 0; beginEdit and endEdit then do nothing, and
    // sizeWindow returns false.
    return audioMaster != nullptr ? audioMaster(&cEffect, opcode, index, value, ptr, opt) : 0;
}

}  // namespace vst2
