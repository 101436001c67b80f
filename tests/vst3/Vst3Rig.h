// A small VST 3 host of our own over the interface definitions: loads the
// bundle's module, creates the builds' instances and gives them what a host
// gives (streams, parameter queues, a component handler, process buffers).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pluginterfaces/base/ibstream.h"
#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"
#include "pluginterfaces/vst/ivstunits.h"

namespace vst3test {

using namespace Steinberg;
using namespace Steinberg::Vst;

// What each build must publish.
struct Build {
    const char* name;
    const char* classId;  // the 16 bytes of its class ID
    int channels, params, programs;
    bool dual;
};
inline const Build kBuilds[] = {
    {"Orvel", "TolvOrvlVST3t132", 2, 52, 10, true},
    {"OrvelS", "TolvOrvlVST31x36", 2, 32, 40, false},
    {"OrvelM", "TolvOrvlVST33875", 1, 32, 40, false},
};
inline void PrintTo(const Build& b, std::ostream* os) { *os << b.name; }

constexpr ParamID BypassId = 1000, ProgramId = 1001;

// The bundle's module, loaded once for the whole test program.
class Module {
public:
    // The module of the build (ORVEL_VST3_MODULE), or the one named here before the first get().
    static void use(const char* path);
    static Module& get();
    IPluginFactory* factory() const { return factoryPtr; }
    const std::string& error() const { return problem; }

private:
    Module();
    void* handle = nullptr;
    IPluginFactory* factoryPtr = nullptr;
    std::string problem;
};

// A growable in-memory stream.
class MemoryStream final : public IBStream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<uint8_t> bytes) : data(std::move(bytes)) {}
    tresult PLUGIN_API queryInterface(const TUID, void** obj) override {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }
    tresult PLUGIN_API read(void* buffer, int32 numBytes, int32* numBytesRead) override;
    tresult PLUGIN_API write(void* buffer, int32 numBytes, int32* numBytesWritten) override;
    tresult PLUGIN_API seek(int64 pos, int32 mode, int64* result) override;
    tresult PLUGIN_API tell(int64* pos) override;

    std::vector<uint8_t> data;
    size_t cursor = 0;
    bool failAtEnd = false;  // a read at the end answers kResultFalse, as some hosts' streams do
};

// One parameter's points.
class Queue final : public IParamValueQueue {
public:
    Queue(ParamID id) : paramId(id) {}
    tresult PLUGIN_API queryInterface(const TUID, void** obj) override {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }
    ParamID PLUGIN_API getParameterId() override { return paramId; }
    int32 PLUGIN_API getPointCount() override { return static_cast<int32>(points.size()); }
    tresult PLUGIN_API getPoint(int32 index, int32& offset, ParamValue& value) override;
    tresult PLUGIN_API addPoint(int32 offset, ParamValue value, int32& index) override;

    ParamID paramId;
    std::vector<std::pair<int32, ParamValue>> points;
};

// A block's parameter changes.
class Changes final : public IParameterChanges {
public:
    tresult PLUGIN_API queryInterface(const TUID, void** obj) override {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }
    int32 PLUGIN_API getParameterCount() override { return static_cast<int32>(queues.size()); }
    IParamValueQueue* PLUGIN_API getParameterData(int32 index) override;
    IParamValueQueue* PLUGIN_API addParameterData(const ParamID& id, int32& index) override;
    // Adds a point to id's queue (made when missing).
    void add(ParamID id, int32 offset, ParamValue value);

    std::vector<Queue> queues;
};

// Records what the plug-in tells its host.
class Handler final : public IComponentHandler {
public:
    tresult PLUGIN_API queryInterface(const TUID, void** obj) override {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return ++refs; }
    uint32 PLUGIN_API release() override { return --refs; }
    tresult PLUGIN_API beginEdit(ParamID id) override;
    tresult PLUGIN_API performEdit(ParamID id, ParamValue value) override;
    tresult PLUGIN_API endEdit(ParamID id) override;
    tresult PLUGIN_API restartComponent(int32 flags) override;

    uint32 refs = 1;
    std::vector<std::string> calls;
};

// One instance of a build: component, processor and controller, initialised,
// set up at `rate` for blocks of up to `maxBlock` frames, and active.
class Instance {
public:
    explicit Instance(const Build& build, double rate = 48000, int32 maxBlock = 512);
    ~Instance();
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    // Processes frames of the channels in `in` into `out` (resized), with changes.
    tresult process(const std::vector<std::vector<float>>& in, std::vector<std::vector<float>>& out,
                    IParameterChanges* changes = nullptr, uint64 inSilence = 0, uint64* outSilence = nullptr);
    std::vector<uint8_t> state();
    std::string text(ParamID id, ParamValue v);
    // The value a text stands for; -1 when it is refused.
    double value(ParamID id, const std::string& text);

    const Build& build;
    IComponent* component = nullptr;
    IAudioProcessor* processor = nullptr;
    IEditController* controller = nullptr;
};

// Seeds the dither of every instance made from now on alike (ORVEL_DITHER_SEED).
void SeedDither();

// Noise in -0.5..0.5 of a fixed sequence.
std::vector<std::vector<float>> Noise(int channels, int frames, uint32_t seed = 1);

class PerBuild : public ::testing::TestWithParam<Build> {
protected:
    const Build& build() const { return GetParam(); }
};

inline std::string BuildName(const ::testing::TestParamInfo<Build>& info) { return info.param.name; }

#define VST3_FOR_EACH_BUILD(Suite) \
    INSTANTIATE_TEST_SUITE_P(Builds, Suite, ::testing::ValuesIn(::vst3test::kBuilds), ::vst3test::BuildName)

}  // namespace vst3test
