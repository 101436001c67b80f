// Translates the host's calls into the effect's operations. Every pointer that
// comes from the host is checked here; nothing else happens in this file.
#include "platform/vst2/HostCalls.h"

#include <cmath>

#include "platform/vst2/AudioEffect.h"
#include "platform/vst2/Strings.h"

namespace vst2::hostcalls {
namespace {

// Null when e is null or carries another magic. Otherwise the record's object is used as an
// AudioEffectX without a further check.
AudioEffectX* Effect(AEffect* e) { return static_cast<AudioEffectX*>(AudioEffect::fromAeffect(e)); }

intptr_t Bool(bool b) { return b ? 1 : 0; }

// Index arguments arrive as 32-bit values; string buffers are checked for null.
intptr_t Strings(AudioEffectX& fx, int32_t opcode, int32_t index, char* text) {
    // A null buffer answers 0 before the effect is called, so the effect's string methods only
    // ever receive a real pointer.
    if (text == nullptr) return 0;
    switch (opcode) {
    case effGetParamLabel: fx.getParameterLabel(index, text); return 0;
    case effGetParamDisplay: fx.getParameterDisplay(index, text); return 0;
    case effGetParamName: fx.getParameterName(index, text); return 0;
    case effGetProgramName: fx.getProgramName(text); return 0;
    case effSetProgramName: fx.setProgramName(text); return 0;
    case effGetEffectName: return Bool(fx.getEffectName(text));
    case effGetVendorString: return Bool(fx.getVendorString(text));
    case effGetProductString: return Bool(fx.getProductString(text));
    // The effect's canDo answer is passed through unchanged rather than reduced to 0 or 1.
    case effCanDo: return fx.canDo(text);
    default: return 0;
    }
}

intptr_t Editor(AudioEffectX& fx, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    AEffEditor* editor = fx.getEditor();
    // Without an editor, key events answer -1, the same as the base AEffEditor that takes no keys,
    // and every other editor opcode answers 0.
    if (editor == nullptr) return opcode == effEditKeyDown || opcode == effEditKeyUp ? -1 : 0;
    switch (opcode) {
    case effEditGetRect:
        if (ptr == nullptr) return 0;
        return Bool(editor->getRect(static_cast<ERect**>(ptr)));
    case effEditOpen: return Bool(editor->open(ptr));
    case effEditClose: editor->close(); return 0;
    case effEditIdle: editor->idle(); return 0;
    case effEditKeyDown:
    // Example: a value of 300 or -1 becomes virtual key 0, and an opt of 13.9 becomes modifier 13.
    case effEditKeyUp: {
        // Values out of a byte's range are no key the host could mean.
        const VstKeyCode key{index, static_cast<uint8_t>(value >= 0 && value < 256 ? value : 0),
                             static_cast<uint8_t>(opt >= 0 && opt < 256 ? opt : 0)};
        return opcode == effEditKeyDown ? editor->onKeyDown(key) : editor->onKeyUp(key);
    }
    default: return 0;
    }
}

// The frame count to process: 0 (nothing touched, pending changes still taken)
// when the host passes no frames or a missing buffer for one of the channels.
int32_t Frames(const AEffect& e, float** inputs, float** outputs, int32_t sampleFrames) {
    // Every channel the record declares must have a buffer. With 1 input and 2 outputs, inputs[0],
    // outputs[0] and outputs[1] are checked.
    if (sampleFrames <= 0 || inputs == nullptr || outputs == nullptr) return 0;
    for (int32_t c = 0; c < e.numInputs; ++c)
        if (inputs[c] == nullptr) return 0;
    for (int32_t c = 0; c < e.numOutputs; ++c)
        if (outputs[c] == nullptr) return 0;
    return sampleFrames;
}

}  // namespace

intptr_t VST_CALL Dispatcher(AEffect* e, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                             float opt) {
    AudioEffectX* fx = Effect(e);
    // Calls for a record this code did not make answer 0.
    if (fx == nullptr) return 0;
    switch (opcode) {
    case effOpen: fx->open(); return 0;
    case effClose:
        fx->close();
        // The AEffect record lives inside the object, so after this delete neither fx nor e may be
        // touched again.
        delete fx;
        return 1;
    case effSetProgram:
        // Out-of-range programs are ignored: with 4 programs, a value of 4 or -1 leaves the
        // current program unchanged.
        if (value >= 0 && value < fx->numPrograms()) fx->setProgram(static_cast<int32_t>(value));
        return 0;
    case effGetProgram: return fx->getProgram();
    // The level is scaled to 0..32767 and rounded. A VU of 0.5 gives lrint(16383.5), which is
    // 16384 under the default rounding mode.
    case effGetVu: return static_cast<intptr_t>(std::lrint(fx->getVu() * 32767.0f));
    case effSetSampleRate: fx->setSampleRate(opt); return 0;
    case effSetBlockSize: fx->setBlockSize(static_cast<int32_t>(value)); return 0;
    case effMainsChanged:
        // Any nonzero value resumes the effect; only 0 suspends it.
        if (value != 0)
            fx->resume();
        else
            fx->suspend();
        return 0;
    case effEditGetRect:
    case effEditOpen:
    case effEditClose:
    case effEditIdle:
    case effEditKeyDown:
    case effEditKeyUp: return Editor(*fx, opcode, index, value, ptr, opt);
    case effIdentify: return 0x4E764566;  // "NvEf"
    case effCanBeAutomated: return 1;
    case effGetNumProgramCategories: return 1;
    case effGetProgramNameIndexed:
        if (ptr == nullptr) return 0;
        // The host's value is passed as the category and its index as the program index.
        return Bool(fx->getProgramNameIndexed(static_cast<int32_t>(value), index, static_cast<char*>(ptr)));
    case effConnectInput:
    case effConnectOutput: return 1;
    case effGetInputProperties:
    case effGetOutputProperties: {
        if (ptr == nullptr) return 0;
        auto* pin = static_cast<VstPinProperties*>(ptr);
        return Bool(opcode == effGetOutputProperties ? fx->getOutputProperties(index, pin)
                                                     : fx->getInputProperties(index, pin));
    }
    case effGetPlugCategory: return fx->getPlugCategory();
    case effSetBlockSizeAndSampleRate:
        fx->setBlockSizeAndSampleRate(static_cast<int32_t>(value), opt);
        // Answers 1 whatever the effect does with the values.
        return 1;
    case effGetVendorVersion: return fx->getVendorVersion();
    case effKeysRequired: return 1;
    case effGetVstVersion: return fx->getVstVersion();
    // The count is echoed back unchanged.
    case effSetTotalSampleToProcess: return value;
    case effGetParamLabel:
    case effGetParamDisplay:
    case effGetParamName:
    case effGetProgramName:
    case effSetProgramName:
    case effGetEffectName:
    case effGetVendorString:
    case effGetProductString:
    case effCanDo: return Strings(*fx, opcode, index, static_cast<char*>(ptr));
    default: return 0;  // chunks, events and everything not listed
    }
}

void VST_CALL Process(AEffect* e, float** inputs, float** outputs, int32_t sampleFrames) {
    // Effect succeeds only when e is non-null, so dereferencing *e here is reached only with a
    // real record.
    if (AudioEffectX* fx = Effect(e)) fx->process(inputs, outputs, Frames(*e, inputs, outputs, sampleFrames));
}

void VST_CALL ProcessReplacing(AEffect* e, float** inputs, float** outputs, int32_t sampleFrames) {
    if (AudioEffectX* fx = Effect(e))
        fx->processReplacing(inputs, outputs, Frames(*e, inputs, outputs, sampleFrames));
}

void VST_CALL SetParameter(AEffect* e, int32_t index, float value) {
    if (AudioEffectX* fx = Effect(e)) fx->setParameter(index, value);
}

float VST_CALL GetParameter(AEffect* e, int32_t index) {
    AudioEffectX* fx = Effect(e);
    // An unknown record reads as 0.
    return fx != nullptr ? fx->getParameter(index) : 0.0f;
}

}  // namespace vst2::hostcalls
