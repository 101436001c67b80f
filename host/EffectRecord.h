// An effect record as a host reads and drives it: texts, parameters and
// programs through the record's functions only. It does not own the effect.
#pragma once

#include <string>
#include <vector>

#include "platform/vst2/AEffect.h"

namespace vst2host {

// The dispatcher call, with the usual defaults.
inline intptr_t Dispatch(vst2::AEffect* e, int32_t opcode, int32_t index = 0, intptr_t value = 0,
                         void* ptr = nullptr, float opt = 0.0f) {
    return e->dispatcher(e, opcode, index, value, ptr, opt);
}

class EffectRecord {
public:
    explicit EffectRecord(vst2::AEffect* effect = nullptr) : e(effect) {}

    vst2::AEffect* effect() const { return e; }
    int32_t inputs() const { return e->numInputs; }
    int32_t outputs() const { return e->numOutputs; }
    int32_t parameters() const { return e->numParams; }
    int32_t programs() const { return e->numPrograms; }

    // A text the plug-in writes into a cleared host buffer, as UTF-8.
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
    float get(int32_t index) { return e->getParameter(e, index); }
    void set(int32_t index, float value) { e->setParameter(e, index, value); }
    void selectProgram(int32_t index) { Dispatch(e, vst2::effSetProgram, 0, index); }
    int32_t currentProgram() { return static_cast<int32_t>(Dispatch(e, vst2::effGetProgram)); }

protected:
    vst2::AEffect* e = nullptr;
};

}  // namespace vst2host
