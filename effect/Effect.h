// One instance of the equaliser as every plug-in format sees it: its programs
// and their names, the parameter store, the engine with its host requests, the
// display texts, the dither seed, the floating-point environment and the state
// a format saves and restores. It knows no plug-in format; each format's folder
// translates its host's calls into these.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Engine.h"
#include "engine/ParamStore.h"
#include "model/BuildSettings.h"
#include "model/FactoryPrograms.h"

namespace orvel {

template <class B>
class Effect {
public:
    static constexpr int P = B::NumParams;
    static constexpr int N = B::NumPrograms;

    // A program record: every parameter's value and the program's name.
    struct Program {
        float Values[P] = {};
        char Name[config::ProgramNameSize] = {};  // zero-terminated, at most 51 characters
    };

    // The factory programs, program 0 selected, the engine suspended. Masks the
    // creating thread's floating-point exceptions.
    Effect();
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    // Parameters. A value is limited to 0..1 (NaN becomes 0) and also edits the
    // current program; an index out of range changes nothing (false).
    bool setParameter(int index, float value);
    // The value of a parameter; an index out of range reads the nearest one.
    float parameter(int index) const { return params.value(ClampIndex(index)); }
    // Writes the parameter's name (at most 9 characters and a zero).
    void parameterName(int index, char* text) const;
    // Writes the parameter's display text in at most size-1 characters and a zero;
    // false, with the buffer left as it was, for a value that shows no text
    // (switches, reserved parameters).
    bool displayText(int index, char* text, int size) const;

    // Programs. Selecting one takes all its values into the parameters at once
    // (the audio thread takes them in one block); an index out of range changes nothing.
    bool selectProgram(int index);
    int currentProgram() const { return current; }
    // Renames the current program (at most 51 characters are kept).
    void renameProgram(const char* name);
    // The program record `index`, limited to the bank.
    const Program& program(int index) const { return programs[static_cast<size_t>(ClampProgram(index))]; }

    // Audio, as the engine takes it (see engine/Engine.h for the threads).
    void setSampleRate(float rate) { engine.setSampleRate(rate); }
    void suspend() { engine.suspend(); }
    void resume() { engine.resume(); }
    void process(const float* const* inputs, float* const* outputs, int32_t frames, bool accumulate) {
        engine.process(inputs, outputs, frames, accumulate);
    }
    float outputLevel(int channel) const { return engine.outputLevel(channel); }

    // The state a format saves and restores: every parameter, the current
    // program's index and its name (layout in effect/EffectState.h). Restoring
    // refuses a state of another build, of an unknown later version, or one that
    // is short or holds values outside 0..1, and then changes nothing.
    std::vector<uint8_t> saveState() const;
    bool restoreState(const uint8_t* data, size_t size);

    // The parameter store the engine reads.
    ParamStore<P>& store() { return params; }
    const ParamStore<P>& store() const { return params; }

private:
    static int ClampIndex(int index) { return index < 0 ? 0 : index >= P ? P - 1 : index; }
    static int ClampProgram(int index) { return index < 0 ? 0 : index >= N ? N - 1 : index; }

    ParamStore<P> params;
    std::array<Program, N> programs;
    int current = 0;
    Engine<B> engine;
};

extern template class Effect<DualBuild>;
extern template class Effect<StereoBuild>;
extern template class Effect<MonoBuild>;

}  // namespace orvel
