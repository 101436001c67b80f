/*
 * Implements the host-facing plugin instance. The constructor fills every program record from the
 * factory tables, creates the editor adaptor and loads program 0. setParameter clamps a value,
 * writes it both to ParamValues, which the engine reads, and to the current program record, then
 * posts an update to the editor. setProgram replays a stored program through setParameter inside
 * one group. The audio, sample-rate and suspend/resume calls forward to the engine, and the text
 * queries are built from the live values in ParamValues.
 */
#include "uPlugin.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "DitherSeed.h"
#include "FloatingPoint.h"
#include "ParamDisplay.h"
#include "ParamInfo.h"
#include "Strings.h"
#include "uPluginEditor.h"

namespace orvel {

// The base class is given N programs and P parameters; every index check below tests against these
// two counts.
APlugin::APlugin(vst2::HostCallback audioMaster)
    : AudioEffectX(audioMaster, N, P), engine(ParamValues, DitherSeed(this)) {
    // Programs from the tenth on get the spare name and program 0's values, as
    // config::FactoryValue and FactoryName return for them.
    for (int i = 0; i < N; ++i) {
        for (int p = 0; p < P; ++p) Programs[i].Values[p] = config::FactoryValue<Build>(i, p);
        // The copy limit is one below the 52-byte name field.
        vst2::CopyString(Programs[i].Name, config::FactoryName<Build>(i), config::ProgramNameSize - 1);
    }
    // The editor exists before setProgram(0) runs, so the postUpdate calls made while that program
    // loads reach it.
    setEditor(std::make_unique<APluginEditor>(this));
    suspend();
    hasVu(false);
    setNumInputs(Build::NumChannels);
    setNumOutputs(Build::NumChannels);
    canMono(Build::CanMono);
    canProcessReplacing(true);
    isSynth(false);
    setUniqueID(Build::UniqueId);
    setInitialDelay(0);
    curProgram = 0;
    // Loads program 0 into the live store; each setParameter call also writes the value back into
    // program 0's record, where it already is.
    setProgram(0);
    hasEditorFlag(true);
    vst2::MaskFloatingPointExceptions();
    ParamValues.raiseAll();
}

APlugin::~APlugin() {
    // The adaptor (and an open window) goes first, while the instance is whole.
    destroyEditor();
}

void APlugin::setSampleRate(float rate) { engine.setSampleRate(rate); }

void APlugin::setParameter(int32_t index, float value) {
    // For example 1.5 becomes 1 and -0.2 becomes 0.
    value = value > 1.0f ? 1.0f : value >= 0.0f ? value : 0.0f;  // NaN becomes 0
    // The value is clamped before the index check; an index out of range changes nothing and posts
    // no update.
    if (index < 0 || index >= P) return;
    ParamValues.store(index, value);
    // Edits also land in the current program record, so switching away and back brings them back.
    Programs[static_cast<size_t>(curProgram)].Values[index] = value;
    if (vst2::AEffEditor* e = getEditor()) e->postUpdate();
}

float APlugin::getParameter(int32_t index) { return ParamValues.value(ClampIndex(index)); }

void APlugin::process(float** inputs, float** outputs, int32_t sampleFrames) {
    // This is the only call that passes true; VST 2's process is the accumulating call, while
    // processReplacing overwrites its outputs.
    engine.process(inputs, outputs, sampleFrames, true);
}

void APlugin::processReplacing(float** inputs, float** outputs, int32_t sampleFrames) {
    engine.process(inputs, outputs, sampleFrames, false);
}

void APlugin::setProgram(int32_t index) {
    if (index < 0 || index >= N) return;
    curProgram = index;
    // The audio thread takes the program's values together, in one block.
    ParamValues.beginGroup();
    // Since curProgram already equals index, each setParameter call writes the value back into the
    // same record and posts one editor update per parameter.
    for (int i = 0; i < P; ++i) setParameter(i, Programs[static_cast<size_t>(index)].Values[i]);
    ParamValues.endGroup();
}

void APlugin::setProgramName(const char* name) {
    vst2::CopyString(Programs[static_cast<size_t>(curProgram)].Name, name, config::ProgramNameSize - 1);
}

void APlugin::getProgramName(char* name) {
    vst2::CopyString(name, Programs[static_cast<size_t>(curProgram)].Name, vst2::kVstMaxProgNameLen);
}

void APlugin::getParameterLabel(int32_t, char* label) { label[0] = 0; }

void APlugin::getParameterDisplay(int32_t index, char* text) {
    index = ClampIndex(index);
    const ParamSlot slot = DecodeIndex<Build>(index);
    const float v = ParamValues.value(index);
    if (slot.kind == ParamSlot::Channel) {
        // Whether Q1 or Q5 reads as a shelf slope depends on the live LowShelv and HighShelv
        // values, not on the values stored in the program.
        const bool shelf = ShowsShelfSlope(slot.param, ParamValues.value(SharedIndex<Build>(LowShelv)),
                                           ParamValues.value(SharedIndex<Build>(HighShelv)));
        // The size passed is one more than kVstMaxParamStrLen, which leaves room for the
        // terminating zero.
        ChannelText(slot.param, v, shelf, text, vst2::kVstMaxParamStrLen + 1);
    } else if (const char* name = StepName(SharedParams[slot.param].kind, v)) {
        vst2::CopyString(text, name, vst2::kVstMaxParamStrLen);
    }
    // Switches and reserved values leave the host's buffer as it was.
}

void APlugin::getParameterName(int32_t index, char* text) { ParameterName<Build>(ClampIndex(index), text); }

float APlugin::getVu() { return 0.0f; }

void APlugin::suspend() { engine.suspend(); }

void APlugin::resume() { engine.resume(); }

bool APlugin::getProgramNameIndexed(int32_t, int32_t index, char* text) {
    if (index < 0 || index >= N) return false;
    vst2::CopyString(text, Programs[static_cast<size_t>(index)].Name, vst2::kVstMaxProgNameLen);
    return true;
}

bool APlugin::getOutputProperties(int32_t index, vst2::VstPinProperties* properties) {
    if (index < 0 || index >= Build::NumChannels) return false;
    // Outputs are labelled " 1", " 2" and so on, and snprintf cuts the label to fit the field.
    std::snprintf(properties->label, sizeof properties->label, " %d", static_cast<int>(index + 1));
    // Every valid output reports itself as active and stereo.
    properties->flags = vst2::kVstPinIsActive | vst2::kVstPinIsStereo;
    return true;
}

bool APlugin::getEffectName(char* name) {
    vst2::CopyString(name, "Orvel", vst2::kVstMaxEffectNameLen);
    return true;
}

bool APlugin::getVendorString(char* text) {
    vst2::CopyString(text, "Tolvern Audio", vst2::kVstMaxVendorStrLen);
    return true;
}

bool APlugin::getProductString(char* text) {
    vst2::CopyString(text, "Orvel", vst2::kVstMaxProductStrLen);
    return true;
}

// Answers -1 to every query, whatever the string asks.
int32_t APlugin::canDo(const char*) { return -1; }

}  // namespace orvel
