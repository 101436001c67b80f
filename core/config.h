// Factory programs.
#pragma once

#include "BuildSettings.h"
#include "ParamLayout.h"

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

}  // namespace orvel::config
