// The effect instance a host talks to, its program records and its editor adaptor.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "AudioEffect.h"
#include "Engine.h"
#include "SelectedBuild.h"
#include "config.h"

namespace orvel {

// One stored program: a value for each of the P parameters and its name; both start zeroed.
struct APluginProgram {
    float Values[Build::NumParams] = {};
    char Name[config::ProgramNameSize] = {};  // zero-terminated, at most 51 characters
};

// The host-facing effect. The editor reads it only through currentProgram, outputLevel, program
// and ParamValues.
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
    float outputLevel(int channel) const { return engine.outputLevel(channel); }
    // index must lie in 0..N-1; std::array's operator[] does no range check.
    const APluginProgram& program(int index) const { return Programs[static_cast<size_t>(index)]; }

    // Public so that the editor's update can read value(i) for every parameter.
    ParamStore<P> ParamValues;  // values and their change flags

private:
    // Maps any host index into 0..P-1: -3 gives 0 and P gives P-1, so a stray index reaches the
    // first or last parameter instead of leaving the array.
    static int32_t ClampIndex(int32_t index) { return index < 0 ? 0 : index >= P ? P - 1 : index; }

    std::array<APluginProgram, N> Programs;
    // outputLevel forwards to it for the editor's meters.
    Engine<Build> engine;
};

}  // namespace orvel
