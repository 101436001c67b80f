// One instance of a build as a VST 3 plug-in: a single component that is its
// own edit controller (IComponent, IAudioProcessor, IEditController, IUnitInfo
// on one object), so that the host's parameter calls and the processing reach
// the same effect. It implements EffectLink for the editor view.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "effect/EditorView.h"
#include "effect/Effect.h"
#include "formats/vst3/BypassFade.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstunits.h"

namespace orvel::vst3 {

// B supplies NumParams, NumPrograms and NumChannels. With four SDK interfaces and EffectLink on
// one object, queryInterface has to hand out each interface through its own base, and all of them
// share the count in refs.
template <class B>
class Component final : public Steinberg::Vst::IComponent,
                        public Steinberg::Vst::IAudioProcessor,
                        public Steinberg::Vst::IEditController,
                        public Steinberg::Vst::IUnitInfo,
                        public EffectLink {
public:
    // The effect's parameters take IDs 0 .. P-1. BypassId and ProgramId from Ids.h come on top.
    static constexpr int P = B::NumParams;
    // The number of factory programs, which fill the single program list.
    static constexpr int N = B::NumPrograms;
    // Frames a part of a block is processed in: the size of the scratch buffers.
    static constexpr Steinberg::int32 MaxPart = 4096;
    // The state a host saves: the effect's (effect/EffectState.h), then the bypass
    // as a little-endian 32-bit 0 or 1.
    static constexpr size_t MaxStateSize = 4096;

    // refs starts at 1, so the creator holds a reference. The factory's Create queries the
    // requested interface and then releases that first reference.
    Component();
    ~Component();

    // FUnknown
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    // refs is atomic, so hosts may count references from different threads without a data race.
    Steinberg::uint32 PLUGIN_API addRef() override;
    Steinberg::uint32 PLUGIN_API release() override;

    // IPluginBase
    Steinberg::tresult PLUGIN_API initialize(Steinberg::FUnknown* context) override;
    Steinberg::tresult PLUGIN_API terminate() override;

    // IComponent
    Steinberg::tresult PLUGIN_API getControllerClassId(Steinberg::TUID classId) override;
    Steinberg::tresult PLUGIN_API setIoMode(Steinberg::Vst::IoMode mode) override;
    Steinberg::int32 PLUGIN_API getBusCount(Steinberg::Vst::MediaType type,
                                            Steinberg::Vst::BusDirection dir) override;
    Steinberg::tresult PLUGIN_API getBusInfo(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection dir,
                                             Steinberg::int32 index, Steinberg::Vst::BusInfo& bus) override;
    Steinberg::tresult PLUGIN_API getRoutingInfo(Steinberg::Vst::RoutingInfo& in,
                                                 Steinberg::Vst::RoutingInfo& out) override;
    Steinberg::tresult PLUGIN_API activateBus(Steinberg::Vst::MediaType type,
                                              Steinberg::Vst::BusDirection dir, Steinberg::int32 index,
                                              Steinberg::TBool state) override;
    Steinberg::tresult PLUGIN_API setActive(Steinberg::TBool state) override;
    // The component's state and the controller's are one: the same bytes.
    Steinberg::tresult PLUGIN_API setState(Steinberg::IBStream* state) override;
    // Writes the layout described at MaxStateSize. setState and setComponentState read the same
    // bytes back.
    Steinberg::tresult PLUGIN_API getState(Steinberg::IBStream* state) override;

    // IAudioProcessor
    Steinberg::tresult PLUGIN_API setBusArrangements(Steinberg::Vst::SpeakerArrangement* inputs,
                                                     Steinberg::int32 numIns,
                                                     Steinberg::Vst::SpeakerArrangement* outputs,
                                                     Steinberg::int32 numOuts) override;
    Steinberg::tresult PLUGIN_API getBusArrangement(Steinberg::Vst::BusDirection dir, Steinberg::int32 index,
                                                    Steinberg::Vst::SpeakerArrangement& arr) override;
    Steinberg::tresult PLUGIN_API canProcessSampleSize(Steinberg::int32 symbolicSampleSize) override;
    // Reports no processing delay, so the host applies no delay compensation.
    Steinberg::uint32 PLUGIN_API getLatencySamples() override { return 0; }
    Steinberg::tresult PLUGIN_API setupProcessing(Steinberg::Vst::ProcessSetup& setup) override;
    Steinberg::tresult PLUGIN_API setProcessing(Steinberg::TBool state) override;
    Steinberg::tresult PLUGIN_API process(Steinberg::Vst::ProcessData& data) override;
    Steinberg::uint32 PLUGIN_API getTailSamples() override;

    // IEditController
    Steinberg::tresult PLUGIN_API setComponentState(Steinberg::IBStream* state) override;
    // The effect's P parameters plus bypass and program. If P were 30, the host would list IDs
    // 0..29, 1000 and 1001.
    Steinberg::int32 PLUGIN_API getParameterCount() override { return P + 2; }
    Steinberg::tresult PLUGIN_API getParameterInfo(Steinberg::int32 paramIndex,
                                                   Steinberg::Vst::ParameterInfo& info) override;
    Steinberg::tresult PLUGIN_API getParamStringByValue(Steinberg::Vst::ParamID id,
                                                        Steinberg::Vst::ParamValue value,
                                                        Steinberg::Vst::String128 string) override;
    Steinberg::tresult PLUGIN_API getParamValueByString(Steinberg::Vst::ParamID id,
                                                        Steinberg::Vst::TChar* string,
                                                        Steinberg::Vst::ParamValue& value) override;
    Steinberg::Vst::ParamValue PLUGIN_API normalizedParamToPlain(Steinberg::Vst::ParamID id,
                                                                 Steinberg::Vst::ParamValue value) override;
    Steinberg::Vst::ParamValue PLUGIN_API plainParamToNormalized(Steinberg::Vst::ParamID id,
                                                                 Steinberg::Vst::ParamValue plain) override;
    Steinberg::Vst::ParamValue PLUGIN_API getParamNormalized(Steinberg::Vst::ParamID id) override;
    Steinberg::tresult PLUGIN_API setParamNormalized(Steinberg::Vst::ParamID id,
                                                     Steinberg::Vst::ParamValue value) override;
    // The handler is kept in the handler field, which stays nullptr until the host calls this.
    Steinberg::tresult PLUGIN_API setComponentHandler(Steinberg::Vst::IComponentHandler* handler) override;
    Steinberg::IPlugView* PLUGIN_API createView(Steinberg::FIDString name) override;

    // IUnitInfo: one root unit with the factory programs as its program list.
    Steinberg::int32 PLUGIN_API getUnitCount() override { return 1; }
    Steinberg::tresult PLUGIN_API getUnitInfo(Steinberg::int32 unitIndex,
                                              Steinberg::Vst::UnitInfo& info) override;
    Steinberg::int32 PLUGIN_API getProgramListCount() override { return 1; }
    Steinberg::tresult PLUGIN_API getProgramListInfo(Steinberg::int32 listIndex,
                                                     Steinberg::Vst::ProgramListInfo& info) override;
    Steinberg::tresult PLUGIN_API getProgramName(Steinberg::Vst::ProgramListID listId,
                                                 Steinberg::int32 programIndex,
                                                 Steinberg::Vst::String128 name) override;
    // The program list offers names only; per-program attributes, pitch names and program data are
    // refused.
    Steinberg::tresult PLUGIN_API getProgramInfo(Steinberg::Vst::ProgramListID, Steinberg::int32,
                                                 Steinberg::Vst::CString,
                                                 Steinberg::Vst::String128) override {
        return Steinberg::kResultFalse;
    }
    Steinberg::tresult PLUGIN_API hasProgramPitchNames(Steinberg::Vst::ProgramListID,
                                                       Steinberg::int32) override {
        return Steinberg::kResultFalse;
    }
    Steinberg::tresult PLUGIN_API getProgramPitchName(Steinberg::Vst::ProgramListID, Steinberg::int32,
                                                      Steinberg::int16, Steinberg::Vst::String128) override {
        return Steinberg::kResultFalse;
    }
    // There is a single unit, so the selection is always the root.
    Steinberg::Vst::UnitID PLUGIN_API getSelectedUnit() override { return Steinberg::Vst::kRootUnitId; }
    Steinberg::tresult PLUGIN_API selectUnit(Steinberg::Vst::UnitID id) override;
    Steinberg::tresult PLUGIN_API getUnitByBus(Steinberg::Vst::MediaType, Steinberg::Vst::BusDirection,
                                               Steinberg::int32, Steinberg::int32,
                                               Steinberg::Vst::UnitID& unitId) override;
    Steinberg::tresult PLUGIN_API setUnitProgramData(Steinberg::int32, Steinberg::int32,
                                                     Steinberg::IBStream*) override {
        return Steinberg::kResultFalse;
    }

    // EffectLink, for the editor view.
    float parameter(int index) const override { return effect.parameter(index); }
    // The user's change as one performEdit; the editor brackets each gesture with
    // beginEdit and endEdit.
    void automate(int index, float value) override;
    void beginEdit(int index) override;
    void endEdit(int index) override;
    float outputLevel(int channel) const override { return effect.outputLevel(channel); }
    int32_t currentProgram() const override { return effect.currentProgram(); }
    // The editor's size menu asks through here for a new size in percent.
    bool reopenAtScale(int percent) override;

private:
    // A change from the host (queue or controller call) to one parameter.
    void applyChange(Steinberg::Vst::ParamID id, double value);
    // Processes frames [from, from + frames) of the buses, in parts of MaxPart.
    void processFrames(const float* const* in, float* const* out, Steinberg::int32 from,
                       Steinberg::int32 frames);
    // Reports to the host, through handler, that values changed outside its own parameter calls.
    void tellHostValuesChanged();

    std::atomic<Steinberg::int32> refs{1};
    // The one effect that both the processing calls and the controller calls act on.
    Effect<B> effect;
    BypassFade bypass;
    // The bypass the host asked for, kept apart from the fade in bypass. It is atomic so that it
    // can be written and read from different threads without a data race.
    std::atomic<bool> bypassWanted{false};
    // 44100 Hz is only the starting value.
    double sampleRate = 44100.0;
    Steinberg::Vst::IComponentHandler* handler = nullptr;
    // The dry input while the bypass needs it, and silence for a missing input.
    std::vector<float> dry[B::NumChannels];
    std::vector<float> zeros;
};

// extern template keeps every file including this header from instantiating the members. Each
// build must be explicitly instantiated in exactly one translation unit.
extern template class Component<DualBuild>;
extern template class Component<StereoBuild>;
extern template class Component<MonoBuild>;

}  // namespace orvel::vst3
