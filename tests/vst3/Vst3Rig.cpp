/*
 * Loads one VST 3 module per process and drives its classes the way a host does, using in-memory
 * streams, parameter change queues and an edit handler that records its calls. Module::use has to
 * come before the first Module::get, because the single Module reads the path in its constructor
 * and never loads again. Instance creates the component, takes the processor and the controller
 * from that same object, and sets it up and starts it in a host's order; process wraps plain
 * vectors in one input bus and one output bus. text and value convert through the controller and
 * mark refusal with "<refused>" and -1. Noise and SeedDither make input and dither repeatable.
 */
#include "tests/vst3/Vst3Rig.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace vst3test {

namespace {
// Defaults to the module named by the build; Module::use replaces it.
const char* modulePath = ORVEL_VST3_MODULE;
}

void Module::use(const char* path) { modulePath = path; }

Module& Module::get() {
    // A function-local static is built on the first call only, so any later change of the path has
    // no effect.
    static Module module;
    return module;
}

Module::Module() {
    using GetFactory = IPluginFactory* (*)();
#ifdef _WIN32
    HMODULE h = LoadLibraryA(modulePath);
    handle = h;
    if (h == nullptr) {
        problem = std::string("cannot load ") + modulePath;
        return;
    }
    // On Windows the entry point is InitDll, which takes no arguments; on other systems
    // ModuleEntry receives the library handle.
    auto init = reinterpret_cast<bool (*)()>(reinterpret_cast<void*>(GetProcAddress(h, "InitDll")));
    auto get = reinterpret_cast<GetFactory>(reinterpret_cast<void*>(GetProcAddress(h, "GetPluginFactory")));
    if (init == nullptr || !init()) problem = "InitDll is missing or fails";
#else
    handle = dlopen(modulePath, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        problem = dlerror();
        return;
    }
    auto entry = reinterpret_cast<bool (*)(void*)>(dlsym(handle, "ModuleEntry"));
    auto get = reinterpret_cast<GetFactory>(dlsym(handle, "GetPluginFactory"));
    if (entry == nullptr || !entry(handle)) problem = "ModuleEntry is missing or fails";
    // ModuleExit is only checked for existence, and this message replaces any entry-point message
    // set just before.
    if (dlsym(handle, "ModuleExit") == nullptr) problem = "ModuleExit is missing";
#endif
    if (get == nullptr) {
        problem = "no GetPluginFactory";
        return;
    }
    // The factory is asked for even when the entry point failed; problem keeps its message either
    // way.
    factoryPtr = get();
    if (factoryPtr == nullptr) problem = "GetPluginFactory answers null";
}

tresult PLUGIN_API MemoryStream::read(void* buffer, int32 numBytes, int32* numBytesRead) {
    // Reads at most the bytes that are left: with 10 bytes and the cursor at 8, a request for 4
    // gives 2. A count of zero or less reads nothing.
    const size_t n = numBytes <= 0 ? 0 : std::min(static_cast<size_t>(numBytes), data.size() - cursor);
    // Without failAtEnd an empty read still succeeds and reports 0 bytes, as a file at its end
    // would.
    if (n == 0 && failAtEnd) return kResultFalse;
    if (n > 0) std::memcpy(buffer, data.data() + cursor, n);
    cursor += n;
    if (numBytesRead != nullptr) *numBytesRead = static_cast<int32>(n);
    return kResultOk;
}

tresult PLUGIN_API MemoryStream::write(void* buffer, int32 numBytes, int32* numBytesWritten) {
    if (numBytes < 0) return kInvalidArgument;
    const auto* p = static_cast<const uint8_t*>(buffer);
    // Writing past the end grows the buffer, and a gap left by an earlier seek is filled with
    // zeros; writing before the end overwrites.
    if (cursor + static_cast<size_t>(numBytes) > data.size())
        data.resize(cursor + static_cast<size_t>(numBytes));
    std::copy(p, p + numBytes, data.begin() + static_cast<std::ptrdiff_t>(cursor));
    cursor += static_cast<size_t>(numBytes);
    if (numBytesWritten != nullptr) *numBytesWritten = numBytes;
    return kResultOk;
}

tresult PLUGIN_API MemoryStream::seek(int64 pos, int32 mode, int64* result) {
    // Any mode other than set or current counts from the end.
    const int64 base = mode == kIBSeekSet   ? 0
                       : mode == kIBSeekCur ? static_cast<int64>(cursor)
                                            : static_cast<int64>(data.size());
    // A target before the start is refused and leaves the cursor where it was; a target past the
    // end is allowed.
    if (base + pos < 0) return kResultFalse;
    cursor = static_cast<size_t>(base + pos);
    if (result != nullptr) *result = static_cast<int64>(cursor);
    return kResultOk;
}

tresult PLUGIN_API MemoryStream::tell(int64* pos) {
    if (pos != nullptr) *pos = static_cast<int64>(cursor);
    return kResultOk;
}

tresult PLUGIN_API Queue::getPoint(int32 index, int32& offset, ParamValue& value) {
    if (index < 0 || index >= getPointCount()) return kResultFalse;
    offset = points[static_cast<size_t>(index)].first;
    value = points[static_cast<size_t>(index)].second;
    return kResultOk;
}

tresult PLUGIN_API Queue::addPoint(int32 offset, ParamValue value, int32& index) {
    // Points are kept in the order they are added, with no sorting and no merging of equal
    // offsets.
    points.emplace_back(offset, value);
    index = getPointCount() - 1;
    return kResultOk;
}

IParamValueQueue* PLUGIN_API Changes::getParameterData(int32 index) {
    return index >= 0 && index < getParameterCount() ? &queues[static_cast<size_t>(index)] : nullptr;
}

IParamValueQueue* PLUGIN_API Changes::addParameterData(const ParamID& id, int32& index) {
    // Each ID has one queue: a second add for freq, at 350, appends to the queue that holds its
    // point at 200.
    for (size_t i = 0; i < queues.size(); ++i)
        if (queues[i].paramId == id) {
            index = static_cast<int32>(i);
            return &queues[i];
        }
    queues.emplace_back(id);
    index = getParameterCount() - 1;
    return &queues.back();
}

void Changes::add(ParamID id, int32 offset, ParamValue value) {
    int32 index = 0, point = 0;
    addParameterData(id, index)->addPoint(offset, value, point);
}

tresult PLUGIN_API Handler::beginEdit(ParamID id) {
    // Each call is kept as a line of text, so tests can check both the calls and their order.
    calls.push_back("begin " + std::to_string(id));
    return kResultOk;
}
tresult PLUGIN_API Handler::performEdit(ParamID id, ParamValue value) {
    calls.push_back("perform " + std::to_string(id) + " " + std::to_string(value));
    return kResultOk;
}
tresult PLUGIN_API Handler::endEdit(ParamID id) {
    calls.push_back("end " + std::to_string(id));
    return kResultOk;
}
tresult PLUGIN_API Handler::restartComponent(int32 flags) {
    calls.push_back("restart " + std::to_string(flags));
    return kResultOk;
}

// Order: create, initialize without a host context, take the processor and controller from the one
// object, call setupProcessing before setActive, then start processing. Any failure throws.
Instance::Instance(const Build& b, double rate, int32 maxBlock) : build(b) {
    Module& m = Module::get();
    if (m.factory() == nullptr) throw std::runtime_error(m.error());
    void* obj = nullptr;
    if (m.factory()->createInstance(b.classId, IComponent::iid, &obj) != kResultOk || obj == nullptr)
        throw std::runtime_error(std::string("no instance of ") + b.name);
    component = static_cast<IComponent*>(obj);
    component->initialize(nullptr);
    component->queryInterface(IAudioProcessor::iid, reinterpret_cast<void**>(&processor));
    component->queryInterface(IEditController::iid, reinterpret_cast<void**>(&controller));
    if (processor == nullptr || controller == nullptr) throw std::runtime_error("no processor or controller");
    ProcessSetup setup{kRealtime, kSample32, maxBlock, rate};
    if (processor->setupProcessing(setup) != kResultOk) throw std::runtime_error("setupProcessing refused");
    component->setActive(true);
    processor->setProcessing(true);
}

// Stops in the reverse order of the constructor, then releases the three interface pointers it
// got.
Instance::~Instance() {
    processor->setProcessing(false);
    component->setActive(false);
    component->terminate();
    controller->release();
    processor->release();
    component->release();
}

tresult Instance::process(const std::vector<std::vector<float>>& in, std::vector<std::vector<float>>& out,
                          IParameterChanges* changes, uint64 inSilence, uint64* outSilence) {
    // The frame count is taken from the first channel, so every channel must be as long; no
    // channels means zero frames.
    const int32 frames = in.empty() ? 0 : static_cast<int32>(in[0].size());
    // The output is cleared and sized again on every call, with as many channels as the input.
    out.assign(in.size(), std::vector<float>(static_cast<size_t>(frames), 0.0f));
    std::vector<float*> inPtr, outPtr;
    for (size_t c = 0; c < in.size(); ++c) {
        inPtr.push_back(const_cast<float*>(in[c].data()));
        outPtr.push_back(out[c].data());
    }
    AudioBusBuffers inBus, outBus;
    // One bus each way, with the same number of channels in and out.
    inBus.numChannels = outBus.numChannels = static_cast<int32>(in.size());
    inBus.silenceFlags = inSilence;
    inBus.channelBuffers32 = inPtr.data();
    outBus.channelBuffers32 = outPtr.data();
    ProcessData data;
    data.processMode = kRealtime;
    data.symbolicSampleSize = kSample32;
    data.numSamples = frames;
    data.numInputs = data.numOutputs = 1;
    data.inputs = &inBus;
    data.outputs = &outBus;
    data.inputParameterChanges = changes;
    const tresult r = processor->process(data);
    // The plugin sets the output silence flags during process; they are read back only afterwards.
    if (outSilence != nullptr) *outSilence = outBus.silenceFlags;
    return r;
}

std::vector<uint8_t> Instance::state() {
    MemoryStream s;
    // Uses EXPECT rather than ASSERT so that it can return a value; on failure the bytes written
    // so far are returned.
    EXPECT_EQ(component->getState(&s), kResultOk);
    return s.data;
}

std::string Instance::text(ParamID id, ParamValue v) {
    // The buffer starts zeroed so that a zero always ends the text the controller writes.
    String128 s = {};
    if (controller->getParamStringByValue(id, v, s) != kResultOk) return "<refused>";
    std::string out;
    for (int i = 0; s[i] != 0; ++i) out += static_cast<char>(s[i]);
    return out;
}

double Instance::value(ParamID id, const std::string& text) {
    String128 s = {};
    // At most 127 characters are copied, so s[127] stays zero; going through unsigned char keeps
    // bytes above 127 from turning negative.
    for (size_t i = 0; i < text.size() && i < 127; ++i)
        s[i] = static_cast<TChar>(static_cast<unsigned char>(text[i]));
    // -1 lies outside the normalized range and marks a refusal.
    ParamValue v = -1;
    return controller->getParamValueByString(id, s, v) == kResultOk ? v : -1.0;
}

void SeedDither() {
#ifdef _WIN32
    _putenv_s("ORVEL_DITHER_SEED", "4242");
#else
    setenv("ORVEL_DITHER_SEED", "4242", 1);
#endif
}

std::vector<std::vector<float>> Noise(int channels, int frames, uint32_t seed) {
    std::vector<std::vector<float>> x(static_cast<size_t>(channels),
                                      std::vector<float>(static_cast<size_t>(frames)));
    uint32_t s = seed;
    for (auto& ch : x)
        for (float& v : ch) {
            // Each step of the generator feeds the next, also across channels, so channels differ
            // but the same seed always gives the same noise. The top 24 bits divided by 16777216
            // give 0..1, and the shift gives -0.5..0.5: a top part of 8388608 gives 0.
            s = s * 1664525u + 1013904223u;
            v = static_cast<float>(s >> 8) / 16777216.0f - 0.5f;
        }
    return x;
}

}  // namespace vst3test
