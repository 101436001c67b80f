/*
 * Implements one reference-counted object that is at once the VST 3 component, audio processor,
 * edit controller and unit info for a build B, around the effect. Host IDs below P are the
 * effect's parameters, and two more IDs carry bypass and program; the audio path and
 * setParamNormalized both go through applyChange. process walks the block's changes with
 * ChangeWalker, runs each stretch through processFrames in parts of at most MaxPart frames, and
 * crossfades to the dry input through BypassFade. The atomic bypassWanted is the bypass choice
 * that state, parameter calls and processing share. The saved state is the effect's bytes followed
 * by a four-byte bypass tail.
 */
#include "formats/vst3/Component.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "formats/vst3/ChangeWalker.h"
#include "formats/vst3/Ids.h"
#include "formats/vst3/Parameters.h"
#include "formats/vst3/Text.h"
#include "formats/vst3/view/PlugView.h"
#include "model/ParamInfo.h"
#include "model/SampleRate.h"
#include "pluginterfaces/base/ibstream.h"

namespace orvel::vst3 {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// A silent channel's output peak below this (-120 dBFS) reads as silence.
constexpr float SilenceLevel = 1e-6f;

// One test per interface ID that queryInterface hands out.
template <class I>
bool Is(const TUID iid) {
    return FUnknownPrivate::iidEqual(iid, I::iid);
}

// Any count other than one maps to stereo; only B::NumChannels is passed in.
SpeakerArrangement Arrangement(int channels) {
    return channels == 1 ? SpeakerArr::kMono : SpeakerArr::kStereo;
}

// Reads the stream to its end (a read that fails or gives nothing ends it: some
// hosts' streams answer kResultFalse there); false past `limit` bytes.
bool ReadAll(IBStream* stream, std::vector<uint8_t>& bytes, size_t limit) {
    // A read that reports more bytes than this buffer holds fails the whole read instead of being
    // copied.
    uint8_t buffer[512];
    for (;;) {
        int32 got = 0;
        if (stream->read(buffer, sizeof buffer, &got) != kResultOk || got <= 0) return true;
        // For example, with a limit of 1000 and 900 bytes held, a read of 512 makes 1412 and fails
        // the state.
        if (got > static_cast<int32>(sizeof buffer) || bytes.size() + static_cast<size_t>(got) > limit)
            return false;
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
}

}  // namespace

template <class B>
Component<B>::Component() {
    // Sized once to MaxPart, so processing only copies into them: dry keeps each channel's input
    // before the effect writes, and zeros stands in for a missing input.
    for (auto& d : dry) d.assign(MaxPart, 0.0f);
    zeros.assign(MaxPart, 0.0f);
    effect.setSampleRate(static_cast<float>(sampleRate));
    bypass.setSampleRate(sampleRate);
}

template <class B>
Component<B>::~Component() = default;

template <class B>
tresult PLUGIN_API Component<B>::queryInterface(const TUID iid, void** obj) {
    // Every interface is this same object, and the first three share the IComponent pointer. A
    // match takes a reference that the caller must release.
    if (obj == nullptr) return kInvalidArgument;
    void* p = nullptr;
    if (Is<FUnknown>(iid) || Is<IComponent>(iid) || Is<IPluginBase>(iid))
        p = static_cast<IComponent*>(this);
    else if (Is<IAudioProcessor>(iid))
        p = static_cast<IAudioProcessor*>(this);
    else if (Is<IEditController>(iid))
        p = static_cast<IEditController*>(this);
    else if (Is<IUnitInfo>(iid))
        p = static_cast<IUnitInfo*>(this);
    *obj = p;
    // With no match, *obj is still written, as null.
    if (p == nullptr) return kNoInterface;
    addRef();
    return kResultOk;
}

template <class B>
uint32 PLUGIN_API Component<B>::addRef() {
    return static_cast<uint32>(++refs);
}

template <class B>
uint32 PLUGIN_API Component<B>::release() {
    // The last release deletes the object, so no member may be touched after it.
    const int32 left = --refs;
    if (left == 0) delete this;
    return static_cast<uint32>(left);
}

template <class B>
tresult PLUGIN_API Component<B>::initialize(FUnknown*) {
    return kResultOk;
}

template <class B>
tresult PLUGIN_API Component<B>::terminate() {
    // Drops the host's handler reference before the host lets go of the component.
    setComponentHandler(nullptr);
    return kResultOk;
}

template <class B>
tresult PLUGIN_API Component<B>::getControllerClassId(TUID) {
    // No controller class: this component is its own controller.
    return kResultFalse;
}

template <class B>
tresult PLUGIN_API Component<B>::setIoMode(IoMode) {
    return kResultOk;
}

template <class B>
int32 PLUGIN_API Component<B>::getBusCount(MediaType type, BusDirection) {
    // One audio bus in each direction and no event buses.
    return type == kAudio ? 1 : 0;
}

template <class B>
tresult PLUGIN_API Component<B>::getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& bus) {
    if (type != kAudio || index != 0 || (dir != kInput && dir != kOutput)) return kInvalidArgument;
    bus = {};
    bus.mediaType = kAudio;
    bus.direction = dir;
    bus.channelCount = B::NumChannels;
    ToString128(dir == kInput ? "Input" : "Output", bus.name);
    bus.busType = kMain;
    bus.flags = BusInfo::kDefaultActive;
    return kResultOk;
}

template <class B>
tresult PLUGIN_API Component<B>::getRoutingInfo(RoutingInfo&, RoutingInfo&) {
    return kNotImplemented;
}

template <class B>
tresult PLUGIN_API Component<B>::activateBus(MediaType type, BusDirection, int32 index, TBool) {
    return type == kAudio && index == 0 ? kResultOk : kInvalidArgument;
}

template <class B>
tresult PLUGIN_API Component<B>::setActive(TBool state) {
    if (state) {
        // Activation takes the wanted bypass state at once, with no ramp.
        bypass.setBypassed(bypassWanted.load());
        bypass.settle();
        effect.resume();
    } else {
        effect.suspend();
    }
    return kResultOk;
}

template <class B>
tresult PLUGIN_API Component<B>::setState(IBStream* state) {
    std::vector<uint8_t> bytes;
    if (state == nullptr || !ReadAll(state, bytes, MaxStateSize)) return kResultFalse;
    // The effect's state ends after its name and P values; the bypass follows.
    if (bytes.size() < 24) return kResultFalse;
    // The layout read here is a 32-bit name length at offset 20 of a 24-byte header, then the
    // name, then P four-byte values. With P = 10 and a 5-byte name, the effect part is 24 + 5 + 40
    // = 69 bytes, and the stream must be exactly 73.
    uint32_t nameLength = 0;
    std::memcpy(&nameLength, bytes.data() + 20, 4);
    const size_t effectSize = 24 + size_t{nameLength} + 4 * size_t{P};
    if (nameLength > 255 || bytes.size() != effectSize + 4) return kResultFalse;
    const uint8_t* tail = bytes.data() + effectSize;
    // The tail must be 0 or 1 followed by three zero bytes.
    if ((tail[0] != 0 && tail[0] != 1) || tail[1] != 0 || tail[2] != 0 || tail[3] != 0) return kResultFalse;
    if (!effect.restoreState(bytes.data(), effectSize)) return kResultFalse;
    // Stored only after the effect accepted its part, so a failed restore leaves the bypass
    // unchanged.
    bypassWanted.store(tail[0] == 1);
    // The host is asked to reread every value, since the restored ones may differ from what it
    // shows.
    tellHostValuesChanged();
    return kResultOk;
}

template <class B>
tresult PLUGIN_API Component<B>::getState(IBStream* state) {
    if (state == nullptr) return kInvalidArgument;
    std::vector<uint8_t> bytes = effect.saveState();
    // This mirrors setState: the bypass as 1 or 0, then three zero bytes.
    const uint8_t tail[4] = {static_cast<uint8_t>(bypassWanted.load() ? 1 : 0), 0, 0, 0};
    bytes.insert(bytes.end(), tail, tail + 4);
    int32 written = 0;
    // A short write counts as a failure.
    if (state->write(bytes.data(), static_cast<int32>(bytes.size()), &written) != kResultOk ||
        written != static_cast<int32>(bytes.size()))
        return kResultFalse;
    return kResultOk;
}

template <class B>
tresult PLUGIN_API Component<B>::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                    SpeakerArrangement* outputs, int32 numOuts) {
    // Only the build's own channels: the host keeps what getBusArrangement says.
    const SpeakerArrangement want = Arrangement(B::NumChannels);
    if (numIns != 1 || numOuts != 1 || inputs == nullptr || outputs == nullptr) return kResultFalse;
    return inputs[0] == want && outputs[0] == want ? kResultOk : kResultFalse;
}

template <class B>
tresult PLUGIN_API Component<B>::getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr) {
    if (index != 0 || (dir != kInput && dir != kOutput)) return kInvalidArgument;
    arr = Arrangement(B::NumChannels);
    return kResultOk;
}

template <class B>
tresult PLUGIN_API Component<B>::canProcessSampleSize(int32 symbolicSampleSize) {
    return symbolicSampleSize == kSample32 ? kResultOk : kResultFalse;
}

template <class B>
tresult PLUGIN_API Component<B>::setupProcessing(ProcessSetup& setup) {
    // A rejected setup leaves the previous rate in force.
    if (setup.symbolicSampleSize != kSample32 || !SampleRateSupported(setup.sampleRate)) return kResultFalse;
    sampleRate = setup.sampleRate;
    effect.setSampleRate(static_cast<float>(sampleRate));
    // This also drops any fade in progress, because setSampleRate puts the position at the target.
    bypass.setSampleRate(sampleRate);
    return kResultOk;
}

template <class B>
tresult PLUGIN_API Component<B>::setProcessing(TBool) {
    return kResultOk;
}

template <class B>
void Component<B>::applyChange(ParamID id, double value) {
    // This is the one route for host values. The bypass is on above 0.5, and the program value
    // maps onto 0..N-1.
    if (id < static_cast<ParamID>(P)) {
        effect.setParameter(static_cast<int>(id), static_cast<float>(value));
    } else if (id == BypassId) {
        bypassWanted.store(value > 0.5);
    } else if (id == ProgramId) {
        // NaN fails value >= 0.0 and reads as 0. With N = 8, a value of 0.5 gives lround(3.5) = 4.
        const double v = !(value >= 0.0) ? 0.0 : value > 1.0 ? 1.0 : value;
        const int program = static_cast<int>(std::lround(v * (N - 1)));
        // A value that names the current program again leaves it as it is.
        if (program != effect.currentProgram()) effect.selectProgram(program);
    }
}

template <class B>
void Component<B>::processFrames(const float* const* in, float* const* out, int32 from, int32 frames) {
    // Splits the stretch into parts no longer than the scratch buffers. If MaxPart were 256, a
    // stretch of 600 frames would run as parts of 256, 256 and 88.
    for (int32 done = 0; done < frames;) {
        const int32 n = frames - done < MaxPart ? frames - done : MaxPart;
        const float* partIn[B::NumChannels];
        float* partOut[B::NumChannels];
        const float* dryIn[B::NumChannels];
        // The bypass target is refreshed for each part, so a change reaches the fade within one
        // part even in a long stretch.
        bypass.setBypassed(bypassWanted.load(std::memory_order_relaxed));
        const bool needsDry = bypass.needsDry();
        for (int c = 0; c < B::NumChannels; ++c) {
            // The offset from + done places each part inside the host's buffers.
            partIn[c] = in[c] != nullptr ? in[c] + from + done : zeros.data();
            partOut[c] = out[c] + from + done;
            // The input may be the output buffer itself: keep the dry signal first.
            if (needsDry) std::memcpy(dry[c].data(), partIn[c], sizeof(float) * static_cast<size_t>(n));
            dryIn[c] = dry[c].data();
        }
        effect.process(partIn, partOut, n, false);
        bypass.apply(partOut, dryIn, B::NumChannels, n);
        done += n;
    }
}

template <class B>
tresult PLUGIN_API Component<B>::process(ProcessData& data) {
    if (data.symbolicSampleSize != kSample32) return kResultFalse;
    // A negative block length is treated as zero frames.
    const int32 frames = data.numSamples > 0 ? data.numSamples : 0;
    ChangeWalker changes(data.inputParameterChanges, frames);
    auto apply = [this](ParamID id, ParamValue v) { applyChange(id, v); };

    // The buses: audio is written only where every output channel is there; a
    // missing input channel reads as silence.
    float* out[B::NumChannels] = {};
    const float* in[B::NumChannels] = {};
    bool audio = frames > 0 && data.numOutputs >= 1 && data.outputs != nullptr &&
                 data.outputs[0].numChannels >= B::NumChannels && data.outputs[0].channelBuffers32 != nullptr;
    bool inputSilent = true;
    for (int c = 0; audio && c < B::NumChannels; ++c) {
        out[c] = data.outputs[0].channelBuffers32[c];
        audio = out[c] != nullptr;
        if (data.numInputs >= 1 && data.inputs != nullptr && data.inputs[0].numChannels > c &&
            data.inputs[0].channelBuffers32 != nullptr) {
            in[c] = data.inputs[0].channelBuffers32[c];
            // Bit c of silenceFlags marks input channel c as silent; a missing input channel
            // leaves inputSilent as it is.
            if ((data.inputs[0].silenceFlags & (uint64{1} << c)) == 0) inputSilent = false;
        }
    }

    // The block in parts, each starting where a change lands.
    for (int32 pos = 0;;) {
        // advance applies every change up to pos and answers the next offset that holds one. The
        // call at pos == frames applies what is left before the loop ends, so changes take effect
        // even with no audio. With 128 frames and changes at 0 and 40, the loop processes 0..40,
        // then 40..128, then applies any later points.
        const int32 next = changes.advance(pos, apply);
        if (pos >= frames) break;
        if (audio) processFrames(in, out, pos, next - pos);
        pos = next;
    }
    // Without output buffers, only the parameter changes have been applied.
    if (!audio) return kResultOk;

    // With every input silent, an output whose peak is below SilenceLevel is
    // silence: cleared and flagged, so the host may skip it.
    uint64 flags = 0;
    for (int c = 0; inputSilent && c < B::NumChannels; ++c) {
        float peak = 0.0f;
        // The peak is the largest absolute sample of the whole block.
        for (int32 i = 0; i < frames; ++i) peak = std::fmax(peak, std::fabs(out[c][i]));
        if (peak < SilenceLevel) {
            std::memset(out[c], 0, sizeof(float) * static_cast<size_t>(frames));
            flags |= uint64{1} << c;
        }
    }
    // Written even when zero, so any silence bits the host set on the output are cleared.
    data.outputs[0].silenceFlags = flags;
    return kResultOk;
}

template <class B>
uint32 PLUGIN_API Component<B>::getTailSamples() {
    // The slowest decay: the most resonant band at the lowest band frequency, whose
    // envelope falls by e in 2 Q / w0 seconds, until it is 120 dB down (ln 10^6).
    double lowest = ChannelParams[Freq1].min;
    // Starts from Freq1's minimum and takes the smallest minimum over Freq1..Freq5.
    for (int k = Freq1; k <= Freq5; ++k) lowest = std::fmin(lowest, ChannelParams[k].min);
    const double seconds = std::log(1e6) * 2.0 * BandQMax / (2.0 * 3.141592653589793 * lowest);
    // If the lowest minimum were 20 Hz and BandQMax were 10, then 13.8155 × 20 / 125.664 ≈ 2.199
    // s, which at 48000 Hz rounds up to 105545 samples.
    return static_cast<uint32>(std::ceil(seconds * sampleRate));
}

template <class B>
tresult PLUGIN_API Component<B>::setComponentState(IBStream*) {
    // The component is this object: its setState has restored everything.
    return kResultOk;
}

template <class B>
tresult PLUGIN_API Component<B>::getParameterInfo(int32 index, ParameterInfo& info) {
    // Indices 0..P-1 are the effect's parameters, P is bypass and P + 1 is the program list.
    if (index < 0 || index >= P + 2) return kInvalidArgument;
    if (index < P) {
        EffectParamInfo<B>(index, info);
        return kResultOk;
    }
    info = {};
    info.unitId = kRootUnitId;
    if (index == P) {
        info.id = BypassId;
        ToString128("Bypass", info.title);
        ToString128("Bypass", info.shortTitle);
        info.stepCount = 1;
        info.flags = ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass;
    } else {
        info.id = ProgramId;
        ToString128("Program", info.title);
        ToString128("Program", info.shortTitle);
        // N - 1 steps give the host N discrete values, which applyChange maps back by rounding.
        info.stepCount = N - 1;
        info.flags = ParameterInfo::kIsProgramChange | ParameterInfo::kIsList;
    }
    return kResultOk;
}

template <class B>
tresult PLUGIN_API Component<B>::getParamStringByValue(ParamID id, ParamValue value, String128 string) {
    if (string == nullptr) return kInvalidArgument;
    char text[128] = {};
    if (id < static_cast<ParamID>(P)) {
        EffectParamText<B>(effect, static_cast<int>(id), value, text, sizeof text);
    } else if (id == BypassId) {
        std::snprintf(text, sizeof text, "%s", value > 0.5 ? "on" : "off");
    } else if (id == ProgramId) {
        // The same clamp and rounding as applyChange, so the name shown is the program that value
        // would select.
        const double v = !(value >= 0.0) ? 0.0 : value > 1.0 ? 1.0 : value;
        std::snprintf(text, sizeof text, "%s",
                      effect.program(static_cast<int>(std::lround(v * (N - 1)))).Name);
    } else {
        return kInvalidArgument;
    }
    ToString128(text, string);
    return kResultOk;
}

template <class B>
tresult PLUGIN_API Component<B>::getParamValueByString(ParamID id, TChar* string, ParamValue& value) {
    if (string == nullptr) return kInvalidArgument;
    const std::string text = FromUtf16(string);
    double v = 0.0;
    bool ok = false;
    if (id < static_cast<ParamID>(P)) {
        ok = EffectParamValue<B>(effect, static_cast<int>(id), text, v);
    } else if (id == BypassId) {
        // Only the two words that getParamStringByValue prints are read back.
        ok = SameText(text, "on") || SameText(text, "off");
        v = SameText(text, "on") ? 1.0 : 0.0;
    } else if (id == ProgramId) {
        // The first program whose name matches wins, with v = i / (N - 1), which applyChange
        // rounds back to i.
        for (int i = 0; i < N && !ok; ++i) {
            ok = SameText(text, effect.program(i).Name);
            v = static_cast<double>(i) / (N - 1);
        }
    }
    if (!ok) return kResultFalse;
    value = v;
    return kResultOk;
}

template <class B>
ParamValue PLUGIN_API Component<B>::normalizedParamToPlain(ParamID id, ParamValue value) {
    // NaN and negatives read as 0. Program IDs give an index: with N = 8, 0.5 gives round(3.5) =
    // 4. Every other ID reads as a switch.
    const double v = !(value >= 0.0) ? 0.0 : value > 1.0 ? 1.0 : value;
    if (id < static_cast<ParamID>(P))
        return PlainValue(DecodeIndex<B>(static_cast<int>(id)), static_cast<float>(v));
    if (id == ProgramId) return std::round(v * (N - 1));
    return v > 0.5 ? 1.0 : 0.0;
}

template <class B>
ParamValue PLUGIN_API Component<B>::plainParamToNormalized(ParamID id, ParamValue plain) {
    if (id < static_cast<ParamID>(P))
        return NormalisedFromPlain(DecodeIndex<B>(static_cast<int>(id)), static_cast<float>(plain));
    const double x = !(plain >= 0.0) ? 0.0 : plain;
    // Negatives and NaN read as 0, and indices are capped at N - 1. With N = 8, a plain 3 gives 3
    // / 7 ≈ 0.43.
    if (id == ProgramId) return std::fmin(std::round(x), N - 1) / (N - 1);
    return x > 0.5 ? 1.0 : 0.0;
}

template <class B>
ParamValue PLUGIN_API Component<B>::getParamNormalized(ParamID id) {
    if (id < static_cast<ParamID>(P)) return effect.parameter(static_cast<int>(id));
    if (id == BypassId) return bypassWanted.load() ? 1.0 : 0.0;
    if (id == ProgramId) return static_cast<double>(effect.currentProgram()) / (N - 1);
    return 0.0;
}

template <class B>
tresult PLUGIN_API Component<B>::setParamNormalized(ParamID id, ParamValue value) {
    // Unknown IDs are refused here, whereas applyChange passes over them without effect.
    if (id >= static_cast<ParamID>(P) && id != BypassId && id != ProgramId) return kInvalidArgument;
    const int before = effect.currentProgram();
    applyChange(id, value);
    // A program brings its own values: the host reads them anew.
    if (id == ProgramId && effect.currentProgram() != before) tellHostValuesChanged();
    return kResultOk;
}

template <class B>
tresult PLUGIN_API Component<B>::setComponentHandler(IComponentHandler* h) {
    // Setting the same handler again leaves its count unchanged. The new one is referenced before
    // the old one is released, and null just clears it.
    if (h == handler) return kResultOk;
    if (h != nullptr) h->addRef();
    if (handler != nullptr) handler->release();
    handler = h;
    return kResultOk;
}

template <class B>
IPlugView* PLUGIN_API Component<B>::createView(FIDString name) {
    // Only the editor view type is offered.
    if (name == nullptr || std::strcmp(name, ViewType::kEditor) != 0) return nullptr;
    return CreatePlugView(*this, &CreateEditorView<B>);
}

template <class B>
tresult PLUGIN_API Component<B>::getUnitInfo(int32 unitIndex, UnitInfo& info) {
    // A single root unit holds the one program list.
    if (unitIndex != 0) return kInvalidArgument;
    info = {};
    info.id = kRootUnitId;
    info.parentUnitId = kNoParentUnitId;
    ToString128("Root", info.name);
    info.programListId = ProgramListId;
    return kResultOk;
}

template <class B>
tresult PLUGIN_API Component<B>::getProgramListInfo(int32 listIndex, ProgramListInfo& info) {
    if (listIndex != 0) return kInvalidArgument;
    info = {};
    info.id = ProgramListId;
    ToString128("Programs", info.name);
    info.programCount = N;
    return kResultOk;
}

template <class B>
tresult PLUGIN_API Component<B>::getProgramName(ProgramListID listId, int32 programIndex, String128 name) {
    if (listId != ProgramListId || programIndex < 0 || programIndex >= N || name == nullptr)
        return kInvalidArgument;
    ToString128(effect.program(programIndex).Name, name);
    return kResultOk;
}

template <class B>
tresult PLUGIN_API Component<B>::selectUnit(UnitID id) {
    return id == kRootUnitId ? kResultOk : kResultFalse;
}

template <class B>
tresult PLUGIN_API Component<B>::getUnitByBus(MediaType, BusDirection, int32, int32, UnitID& unitId) {
    // Every bus belongs to the root unit.
    unitId = kRootUnitId;
    return kResultOk;
}

// The editor's edits reach the effect first, and the host then gets the value the effect kept, not
// the one passed in.
template <class B>
void Component<B>::automate(int index, float value) {
    if (index < 0 || index >= P) return;
    effect.setParameter(index, value);
    if (handler != nullptr) handler->performEdit(static_cast<ParamID>(index), effect.parameter(index));
}

template <class B>
void Component<B>::beginEdit(int index) {
    // Out-of-range indices and a missing handler are ignored.
    if (index >= 0 && index < P && handler != nullptr) handler->beginEdit(static_cast<ParamID>(index));
}

template <class B>
void Component<B>::endEdit(int index) {
    if (index >= 0 && index < P && handler != nullptr) handler->endEdit(static_cast<ParamID>(index));
}

template <class B>
bool Component<B>::reopenAtScale(int) {
    // The view asks its frame for the new size itself (IPlugFrame::resizeView).
    return false;
}

template <class B>
void Component<B>::tellHostValuesChanged() {
    // Asks the host to reread every parameter value.
    if (handler != nullptr) handler->restartComponent(kParamValuesChanged);
}

// Only these three builds get compiled members; Component<B> for any other B would fail to link.
template class Component<DualBuild>;
template class Component<StereoBuild>;
template class Component<MonoBuild>;

}  // namespace orvel::vst3
