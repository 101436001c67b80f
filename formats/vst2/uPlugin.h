// The VST 2 face of the effect: translates the host's calls to the effect and
// owns the editor adaptor.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "effect/Effect.h"
#include "model/FactoryPrograms.h"
#include "model/SelectedBuild.h"
#include "platform/vst2/AudioEffect.h"

namespace orvel {

using APluginProgram = Effect<Build>::Program;

class APlugin : public vst2::AudioEffectX {
public:
    static constexpr int P = Build::NumParams;
    static constexpr int N = Build::NumPrograms;

    explicit APlugin(vst2::HostCallback audioMaster);
    ~APlugin() override;

    void setSampleRate(float rate) override;
    void setParameter(int32_t index, float value) override;
    float getParameter(int32_t index) override;
    void process(float** inputs, float** outputs, int32_t sampleFrames) override;
    void processReplacing(float** inputs, float** outputs, int32_t sampleFrames) override;
    void setProgram(int32_t index) override;
    void setProgramName(const char* name) override;
    void getProgramName(char* name) override;
    void getParameterLabel(int32_t index, char* label) override;
    void getParameterDisplay(int32_t index, char* text) override;
    void getParameterName(int32_t index, char* text) override;
    float getVu() override;
    void suspend() override;
    void resume() override;
    bool getProgramNameIndexed(int32_t category, int32_t index, char* text) override;
    bool getOutputProperties(int32_t index, vst2::VstPinProperties* properties) override;
    bool getEffectName(char* name) override;
    bool getVendorString(char* text) override;
    bool getProductString(char* text) override;
    int32_t canDo(const char* text) override;

    // Current program number, for the editor.
    int32_t currentProgram() const { return curProgram; }
    // Output level of an audio channel, for the editor's meters.
    float outputLevel(int channel) const { return effect.outputLevel(channel); }
    const APluginProgram& program(int index) const { return effect.program(index); }
    // The effect behind this VST 2 face.
    Effect<Build>& core() { return effect; }

private:
    Effect<Build> effect;  // programs, parameters, engine
};

}  // namespace orvel
