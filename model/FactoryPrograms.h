// Factory programs.
#pragma once

#include "model/BuildSettings.h"
#include "model/ParamInfo.h"
#include "model/ParamLayout.h"
#include "model/PlainValue.h"

namespace orvel::config {

constexpr int FactoryPrograms = 10;  // named factory programs, the same in every build
constexpr int ProgramNameSize = 52;  // bytes of a program record's name field

// Windows-1252 names; "Old\xB4n analog" carries an acute accent.
inline constexpr const char* FactoryNames[FactoryPrograms] = {
    "Full Reset",      "Final Fatness and Air", "Kitchen Radio", "Boomer",
    "Old\xB4n analog", "Electric Guitar",       "Vocal",         "Piano",
    "Acoustic Guitar", "Electric Bass",
};
inline constexpr const char* SpareProgramName = "Your Preset Here";

// Factory values by row: the channel block, then the shared block; one column per program.
extern const float FactoryRows[ChannelBlockSize + SharedBlockSize][FactoryPrograms];

// Name of program `program` (0..B::NumPrograms-1) of build B.
template <class B>
const char* FactoryName(int program) {
    return program < FactoryPrograms ? FactoryNames[program] : SpareProgramName;
}

// Factory value of parameter `index` in program `program` of build B. The dual
// build's two channel blocks both take the channel rows; spare programs repeat
// program 0 ("Full Reset"), which holds every parameter's default.
template <class B>
float FactoryValue(int program, int index) {
    const int column = program < FactoryPrograms ? program : 0;
    const ParamSlot slot = DecodeIndex<B>(index);
    const int row = slot.kind == ParamSlot::Channel ? slot.param : ChannelBlockSize + slot.param;
    return FactoryRows[row][column];
}

// The factory program whose values `values` (all B::NumParams of them, but the
// reserved ones, which no program changes) show: each the same physical value
// or step, within `tolerance` relative to it; -1 when none does. For a face that
// is told values but not which program they came from (an LV2 host applying a
// preset as port values).
template <class B>
int MatchingProgram(const float* values, float tolerance) {
    for (int program = 0; program < FactoryPrograms; ++program) {
        bool all = true;
        for (int i = 0; i < B::NumParams && all; ++i) {
            const ParamSlot slot = DecodeIndex<B>(i);
            if (slot.kind == ParamSlot::Shared && SharedParams[slot.param].kind == SharedKind::Reserved)
                continue;
            const float want = PlainValue(slot, FactoryValue<B>(program, i));
            const float d = PlainValue(slot, values[i]) - want;
            const float limit = tolerance * (1.0f + (want < 0.0f ? -want : want));
            all = d <= limit && -d <= limit;
        }
        if (all) return program;
    }
    return -1;
}

}  // namespace orvel::config
