// Factory programs and parameter names.
#pragma once

#include <cstddef>

#include "BuildSettings.h"
#include "ParamTables.h"

namespace orvel::config {

constexpr int FactoryPrograms = 10;  // named factory programs, the same in every build
constexpr int ProgramNameSize = 52;  // bytes of a program record's name field

// Parameter names: the channel block (the dual build appends "L" or "R") and the shared block.
inline constexpr const char* ChannelParamNames[ChannelBlockSize] = {
    "Gain1", "Gain2", "Gain3",    "Gain4",   "Gain5", "GainOut", "FLowCut", "Freq1", "Freq2", "Freq3",
    "Freq4", "Freq5", "FHighCut", "QLowCut", "Q1",    "Q2",      "Q3",      "Q4",    "Q5",    "QHighCut",
};
inline constexpr const char* SharedParamNames[SharedBlockSize] = {
    "LowShelv", "HighShelv", "On1",       "On2",    "On3",       "On4",
    "On5",      "LowSlope",  "HighSlope", "EQType", "Reserved1", "Reserved2",
};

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
// build's two channel blocks both take the channel rows; spare programs repeat program 0.
template <class B>
float FactoryValue(int program, int index) {
    const int column = program < FactoryPrograms ? program : 0;
    const int row =
        index < B::SharedBase ? index % ChannelBlockSize : ChannelBlockSize + (index - B::SharedBase);
    return FactoryRows[row][column];
}

// Writes the name of parameter `index` (0..B::NumParams-1) of build B; at most 9 characters.
template <class B>
void ParameterName(int index, char* text) {
    const char* base;
    const char* suffix = "";
    if (index < B::SharedBase) {
        base = ChannelParamNames[index % ChannelBlockSize];
        if constexpr (B::ChannelLetters) suffix = index < ChannelBlockSize ? "L" : "R";
    } else {
        base = SharedParamNames[index - B::SharedBase];
    }
    size_t n = 0;
    for (const char* s = base; *s != 0; ++s) text[n++] = *s;
    for (const char* s = suffix; *s != 0; ++s) text[n++] = *s;
    text[n] = 0;
}

}  // namespace orvel::config
