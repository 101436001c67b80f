// An effect record as a host reads and drives it: texts, parameters and
// programs through the record's functions only. It does not own the effect.
#pragma once

#include <string>
#include <vector>

#include "platform/vst2/AEffect.h"

namespace vst2host {

// What a host takes from a plug-in at most: larger counts are faults, not plug-ins.
inline constexpr int32_t kMostChannels = 1024;
inline constexpr int32_t kMostParameters = 100000;  // also programs
inline constexpr int32_t kMostLatency = 1 << 24;    // frames, over 5 minutes at 48 kHz
// A text from the plug-in lands in a cleared buffer of kTextBuffer bytes and
// may be at most kLongestText bytes long.
inline constexpr size_t kTextBuffer = 4096;
inline constexpr size_t kLongestText = 255;

// A rule the plug-in broke during a call into it (a callback with a bogus effect
// pointer, say) is noted here: the host's callback cannot throw through the
// plug-in's code. RaiseNotedFault throws it as Failure (ExitPluginFault) once the
// plug-in's call has returned.
void NoteFault(const std::string& message);
void RaiseNotedFault();

// What is wrong with an effect record a plug-in's entry returned (memory that is
// not there, no magic, functions that are not code, counts beyond the limits
// above); empty when nothing is.
std::string RecordFault(const vst2::AEffect* e);

// The dispatcher call, with the usual defaults; throws a fault noted meanwhile.
intptr_t Dispatch(vst2::AEffect* e, int32_t opcode, int32_t index = 0, intptr_t value = 0,
                  void* ptr = nullptr, float opt = 0.0f);

class EffectRecord {
public:
    explicit EffectRecord(vst2::AEffect* effect = nullptr) : e(effect) {}

    vst2::AEffect* effect() const { return e; }
    // The counts and the latency the record publishes, checked against the limits
    // above on every read (a plug-in may change them); throw Failure (ExitPluginFault).
    int32_t inputs() const { return Checked(e->numInputs, kMostChannels, "inputs"); }
    int32_t outputs() const { return Checked(e->numOutputs, kMostChannels, "outputs"); }
    int32_t parameters() const { return Checked(e->numParams, kMostParameters, "parameters"); }
    int32_t programs() const { return Checked(e->numPrograms, kMostParameters, "programs"); }
    int32_t latency() const { return Checked(e->initialDelay, kMostLatency, "frames of latency"); }

    // A text the plug-in writes into a cleared host buffer, as UTF-8; one longer
    // than kLongestText is a fault (Failure, ExitPluginFault).
    std::string text(int32_t opcode, int32_t index = 0);
    std::string parameterName(int32_t index) { return text(vst2::effGetParamName, index); }
    // The display text followed by the label when the plug-in gives one.
    std::string shownValue(int32_t index);
    std::string programName(int32_t index);

    // Index of the parameter named `name`: exact, else the one name equal but for
    // case; -1 when there is none.
    int32_t findParameter(const std::string& name);
    // Names that begin like `name` (case aside), for a hint when none matches.
    std::vector<std::string> namesLike(const std::string& name);
    float get(int32_t index);
    void set(int32_t index, float value);
    void selectProgram(int32_t index) { Dispatch(e, vst2::effSetProgram, 0, index); }
    int32_t currentProgram() { return static_cast<int32_t>(Dispatch(e, vst2::effGetProgram)); }

protected:
    static int32_t Checked(int32_t count, int32_t most, const char* what);
    vst2::AEffect* e = nullptr;
};

}  // namespace vst2host
