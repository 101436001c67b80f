/*
 * Adapts `Effect<Build>` to the VST 2 `AudioEffectX` interface: each host call is forwarded to
 * `effect`. After a parameter or program change that the effect accepts, the editor is asked to
 * update. `curProgram` follows the program the effect has selected and is what `getProgramName`
 * reads.
 */
#include "formats/vst2/uPlugin.h"

#include <cstdio>
#include <memory>

#include "formats/vst2/uPluginEditor.h"
#include "platform/vst2/Strings.h"

namespace orvel {

APlugin::APlugin(vst2::HostCallback audioMaster) : AudioEffectX(audioMaster, N, P) {
    setEditor(std::make_unique<APluginEditor>(this));
    hasVu(false);
    setNumInputs(Build::NumChannels);
    setNumOutputs(Build::NumChannels);
    canMono(Build::CanMono);
    canProcessReplacing(true);
    isSynth(false);
    setUniqueID(Build::UniqueId);
    setInitialDelay(0);
    // `curProgram` starts at the effect's current program rather than an assumed zero.
    curProgram = effect.currentProgram();
    hasEditorFlag(true);
}

APlugin::~APlugin() {
    // The adaptor (and an open window) goes first, while the instance is whole.
    destroyEditor();
}

void APlugin::setSampleRate(float rate) { effect.setSampleRate(rate); }

void APlugin::setParameter(int32_t index, float value) {
    // The editor is told only when the effect accepts the value.
    if (!effect.setParameter(index, value)) return;
    if (vst2::AEffEditor* e = getEditor()) e->postUpdate();
}

float APlugin::getParameter(int32_t index) { return effect.parameter(index); }

void APlugin::process(float** inputs, float** outputs, int32_t sampleFrames) {
    // This and `processReplacing` make the same call and differ only in the last argument: true
    // here, false there.
    effect.process(inputs, outputs, sampleFrames, true);
}

void APlugin::processReplacing(float** inputs, float** outputs, int32_t sampleFrames) {
    effect.process(inputs, outputs, sampleFrames, false);
}

void APlugin::setProgram(int32_t index) {
    // A program the effect refuses leaves `curProgram` and the editor as they were.
    if (!effect.selectProgram(index)) return;
    curProgram = index;
    if (vst2::AEffEditor* e = getEditor()) e->postUpdate();
}

void APlugin::setProgramName(const char* name) { effect.renameProgram(name); }

void APlugin::getProgramName(char* name) {
    // The copy is limited to `kVstMaxProgNameLen`.
    vst2::CopyString(name, effect.program(curProgram).Name, vst2::kVstMaxProgNameLen);
}

// Every parameter reports an empty label.
void APlugin::getParameterLabel(int32_t, char* label) { label[0] = 0; }

void APlugin::getParameterDisplay(int32_t index, char* text) {
    // Switches and reserved values leave the host's buffer as it was.
    effect.displayText(index, text, vst2::kVstMaxParamStrLen + 1);
}

void APlugin::getParameterName(int32_t index, char* text) { effect.parameterName(index, text); }

float APlugin::getVu() { return 0.0f; }

void APlugin::suspend() { effect.suspend(); }

void APlugin::resume() { effect.resume(); }

bool APlugin::getProgramNameIndexed(int32_t, int32_t index, char* text) {
    // Index bounds are checked here before the effect's program list is read.
    if (index < 0 || index >= N) return false;
    vst2::CopyString(text, effect.program(index).Name, vst2::kVstMaxProgNameLen);
    return true;
}

bool APlugin::getOutputProperties(int32_t index, vst2::VstPinProperties* properties) {
    if (index < 0 || index >= Build::NumChannels) return false;
    // Outputs are labelled " 1", " 2" and so on, counting from one, and every output reports the
    // active and stereo flags.
    std::snprintf(properties->label, sizeof properties->label, " %d", static_cast<int>(index + 1));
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

// Every capability query is answered -1.
int32_t APlugin::canDo(const char*) { return -1; }

}  // namespace orvel
