// Effect base classes: own the AEffect record a host sees and give every
// operation a default. HostCalls.cpp turns the host's calls into these.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/vst2/AEffEditor.h"
#include "platform/vst2/AEffect.h"

namespace vst2 {

class AudioEffect {
public:
    AudioEffect(HostCallback audioMaster, int32_t numPrograms, int32_t numParams);
    virtual ~AudioEffect();
    AudioEffect(const AudioEffect&) = delete;
    AudioEffect& operator=(const AudioEffect&) = delete;

    AEffect* getAeffect() { return &cEffect; }
    AEffEditor* getEditor() const { return editor.get(); }
    static AudioEffect* fromAeffect(AEffect* e);

    // Called by the host's effOpen / effClose (the instance is deleted after close).
    virtual void open() {}
    virtual void close() {}

    virtual void setProgram(int32_t program) { curProgram = program; }
    virtual void setProgramName(const char* name) { (void)name; }
    virtual void getProgramName(char* name) { name[0] = 0; }
    virtual int32_t getProgram() { return curProgram; }

    virtual void setParameter(int32_t index, float value) { (void)index, (void)value; }
    virtual float getParameter(int32_t index) { return (void)index, 0.0f; }
    // Sets a parameter and reports the change to the host, for automation recording.
    virtual void setParameterAutomated(int32_t index, float value);
    // Tell the host that the user begins and ends a gesture on a parameter (the
    // automated changes between them belong to it), for touch automation.
    void beginEdit(int32_t index) { callHost(audioMasterBeginEdit, index); }
    void endEdit(int32_t index) { callHost(audioMasterEndEdit, index); }
    // Asks the host to give the editor's window a new size, where it answers canDo
    // "sizeWindow" with yes; true when it took the size.
    bool sizeWindow(int32_t width, int32_t height);
    virtual void getParameterLabel(int32_t index, char* label) { (void)index, label[0] = 0; }
    virtual void getParameterDisplay(int32_t index, char* text) { (void)index, text[0] = 0; }
    virtual void getParameterName(int32_t index, char* text) { (void)index, text[0] = 0; }

    virtual void setSampleRate(float rate) { sampleRate = rate; }
    virtual void setBlockSize(int32_t size) { blockSize = size; }
    virtual void suspend() {}
    virtual void resume() {}
    virtual float getVu() { return 0.0f; }

    virtual void process(float** inputs, float** outputs, int32_t sampleFrames) {
        (void)inputs, (void)outputs, (void)sampleFrames;
    }
    virtual void processReplacing(float** inputs, float** outputs, int32_t sampleFrames) {
        (void)inputs, (void)outputs, (void)sampleFrames;
    }

    int32_t numPrograms() const { return cEffect.numPrograms; }
    int32_t numParams() const { return cEffect.numParams; }

protected:
    // Takes ownership of the editor and publishes the has-editor flag.
    void setEditor(std::unique_ptr<AEffEditor> e);
    // Destroys the editor now (derived destructors call it before their own fields go).
    void destroyEditor() { editor.reset(); }

    void setNumInputs(int32_t n) { cEffect.numInputs = n; }
    void setNumOutputs(int32_t n) { cEffect.numOutputs = n; }
    void setUniqueID(int32_t id) { cEffect.uniqueID = id; }
    void setInitialDelay(int32_t d) { cEffect.initialDelay = d; }
    void setFlag(int32_t flag, bool on) { cEffect.flags = on ? cEffect.flags | flag : cEffect.flags & ~flag; }
    void hasEditorFlag(bool on) { setFlag(effFlagsHasEditor, on); }
    void hasVu(bool on) { setFlag(effFlagsHasVu, on); }
    void canMono(bool on) { setFlag(effFlagsCanMono, on); }
    void canProcessReplacing(bool on) { setFlag(effFlagsCanReplacing, on); }
    void isSynth(bool on) { setFlag(effFlagsIsSynth, on); }
    void programsAreChunks(bool on) { setFlag(effFlagsProgramChunks, on); }

    intptr_t callHost(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                      float opt = 0.0f);

    AEffect cEffect{};
    HostCallback audioMaster;
    float sampleRate = 44100.0f;
    int32_t blockSize = 1024;
    int32_t curProgram = 0;

private:
    std::unique_ptr<AEffEditor> editor;
};

// Operations of interface level 2.x.
class AudioEffectX : public AudioEffect {
public:
    using AudioEffect::AudioEffect;

    virtual bool getProgramNameIndexed(int32_t category, int32_t index, char* text) {
        (void)category, (void)index, (void)text;
        return false;
    }
    virtual bool copyProgram(int32_t destination) { return (void)destination, false; }
    virtual bool getInputProperties(int32_t index, VstPinProperties* properties) {
        (void)index, (void)properties;
        return false;
    }
    virtual bool getOutputProperties(int32_t index, VstPinProperties* properties) {
        (void)index, (void)properties;
        return false;
    }
    virtual bool getEffectName(char* name) { return (void)name, false; }
    virtual bool getVendorString(char* text) { return (void)text, false; }
    virtual bool getProductString(char* text) { return (void)text, false; }
    virtual int32_t getVendorVersion() { return 0; }
    virtual int32_t canDo(const char* text) { return (void)text, 0; }
    virtual int32_t getPlugCategory() { return 0; }
    virtual int32_t getVstVersion() { return 2300; }
    // Stores both values in the base's own fields.
    virtual void setBlockSizeAndSampleRate(int32_t size, float rate) {
        blockSize = size;
        sampleRate = rate;
    }
};

}  // namespace vst2
