/*
 * Implements the instance that no plug-in format knows about. Construction fills the program bank
 * from the build's factory tables, then selects program 0 so that the parameter store holds its
 * values. Every parameter write is limited to 0..1 and also written into the current program's
 * record. Selecting a program and restoring a state both go through setParameter inside one store
 * group. A saved state carries the live values, the current index and its name through
 * state::Write and state::Read.
 */
#include "effect/Effect.h"

#include <cstring>

#include "effect/DitherSeed.h"
#include "effect/EffectState.h"
#include "model/ParamDisplay.h"
#include "model/ParamInfo.h"
#include "model/ParamLayout.h"
#include "platform/os/FloatingPoint.h"

namespace orvel {
namespace {

// Copies at most maxChars characters of src and a terminating zero into dst.
void CopyName(char* dst, const char* src, size_t maxChars) {
    // strnlen stops at maxChars, so dst needs maxChars + 1 bytes; callers pass ProgramNameSize - 1
    // or size - 1 for that reason.
    const size_t n = strnlen(src, maxChars);
    std::memcpy(dst, src, n);
    dst[n] = 0;
}

}  // namespace

template <class B>
Effect<B>::Effect() : engine(params, DitherSeed(this)) {
    for (int i = 0; i < N; ++i) {
        for (int p = 0; p < P; ++p) programs[i].Values[p] = config::FactoryValue<B>(i, p);
        CopyName(programs[i].Name, config::FactoryName<B>(i), config::ProgramNameSize - 1);
    }
    engine.suspend();
    selectProgram(0);
    os::MaskFloatingPointExceptions();
    params.raiseAll();
}

template <class B>
bool Effect<B>::setParameter(int index, float value) {
    // For example, 1.5 gives 1 and -0.2 gives 0. A NaN fails both comparisons. The value is
    // limited before the index is checked.
    value = value > 1.0f ? 1.0f : value >= 0.0f ? value : 0.0f;  // NaN becomes 0
    if (index < 0 || index >= P) return false;
    params.store(index, value);
    // Host edits thus persist in the current program, and program() and renaming see them.
    programs[static_cast<size_t>(current)].Values[index] = value;
    return true;
}

template <class B>
void Effect<B>::parameterName(int index, char* text) const {
    ParameterName<B>(ClampIndex(index), text);
}

template <class B>
bool Effect<B>::displayText(int index, char* text, int size) const {
    if (text == nullptr || size <= 0) return false;
    // An out-of-range index shows the text of the nearest parameter.
    index = ClampIndex(index);
    const ParamSlot slot = DecodeIndex<B>(index);
    const float v = params.value(index);
    if (slot.kind == ParamSlot::Channel) {
        // A channel parameter's text also depends on the shared LowShelv and HighShelv values,
        // which ShowsShelfSlope weighs.
        const bool shelf = ShowsShelfSlope(slot.param, params.value(SharedIndex<B>(LowShelv)),
                                           params.value(SharedIndex<B>(HighShelv)));
        ChannelText(slot.param, v, shelf, text, size);
        return true;
    }
    // A shared parameter shows text only where StepName names the value; otherwise false is
    // returned and the buffer is left unchanged.
    if (const char* name = StepName(SharedParams[slot.param].kind, v)) {
        CopyName(text, name, static_cast<size_t>(size - 1));
        return true;
    }
    return false;
}

template <class B>
bool Effect<B>::selectProgram(int index) {
    if (index < 0 || index >= N) return false;
    // current is set first, so each setParameter writes back into the very record being read, with
    // the same values.
    current = index;
    // The audio thread takes the program's values together, in one block.
    params.beginGroup();
    for (int i = 0; i < P; ++i) setParameter(i, programs[static_cast<size_t>(index)].Values[i]);
    params.endGroup();
    return true;
}

template <class B>
void Effect<B>::renameProgram(const char* name) {
    if (name == nullptr) return;
    CopyName(programs[static_cast<size_t>(current)].Name, name, config::ProgramNameSize - 1);
}

template <class B>
std::vector<uint8_t> Effect<B>::saveState() const {
    state::Contents c;
    c.uniqueId = static_cast<uint32_t>(B::UniqueId);
    c.program = static_cast<uint32_t>(current);
    const char* name = programs[static_cast<size_t>(current)].Name;
    c.name.assign(name, name + strnlen(name, state::MaxNameLength));
    for (int i = 0; i < P; ++i) c.values.push_back(params.value(i));
    return state::Write(c);
}

template <class B>
bool Effect<B>::restoreState(const uint8_t* data, size_t size) {
    state::Contents c;
    // A program index beyond the bank is refused even when Read succeeds, which keeps
    // programs[current] in range.
    if (!state::Read(data, size, static_cast<uint32_t>(B::UniqueId), P, c) || c.program >= uint32_t{N})
        return false;
    current = static_cast<int>(c.program);
    // Read limits the name to MaxNameLength bytes, and the zeroed buffer supplies the terminator
    // that renameProgram reads up to.
    char name[config::ProgramNameSize] = {};
    std::memcpy(name, c.name.data(), c.name.size());
    // current is already the restored index, so it is the restored program that takes the name.
    renameProgram(name);
    // The values go in as one group, as a program's do, and edit the current program.
    params.beginGroup();
    for (int i = 0; i < P; ++i) setParameter(i, c.values[static_cast<size_t>(i)]);
    params.endGroup();
    return true;
}

// These are the explicit instantiations for the three builds; the header declares them extern.
template class Effect<DualBuild>;
template class Effect<StereoBuild>;
template class Effect<MonoBuild>;

}  // namespace orvel
