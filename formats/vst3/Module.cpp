// The module's entry points and its factory: the three builds as three classes
// of category Fx|EQ, vendor Tolvern Audio, the project's version.
#include <cstring>
#include <new>

#include "formats/vst3/Component.h"
#include "formats/vst3/Ids.h"
#include "model/Version.h"
#include "pluginterfaces/base/ipluginbase.h"

namespace orvel::vst3 {
namespace {

using namespace Steinberg;

// Copied into the factory info and into every class's info.
constexpr const char* Vendor = "Tolvern Audio";
constexpr const char* Url = "https://tolvern.audio";
// Must agree with InfoOf's cases 0..2 and with the chain of Create calls in createInstance.
constexpr int Classes = 3;

// Copies at most size - 1 characters and always writes a terminating zero, so size must be at
// least 1. With size 4, "Fx|EQ" becomes "Fx|".
void Copy(char8* to, const char* from, size_t size) {
    size_t n = 0;
    for (; from[n] != 0 && n + 1 < size; ++n) to[n] = from[n];
    to[n] = 0;
}

template <class B>
void FillInfo(PClassInfo2& info) {
    // Zeroing first leaves every field that is not set below empty.
    info = {};
    ClassId<B>(info.cid);
    info.cardinality = PClassInfo::kManyInstances;
    Copy(info.category, kVstAudioEffectClass, sizeof info.category);
    Copy(info.name, B::LibraryName, sizeof info.name);
    info.classFlags = 0;
    Copy(info.subCategories, "Fx|EQ", sizeof info.subCategories);
    Copy(info.vendor, Vendor, sizeof info.vendor);
    Copy(info.version, version::Text, sizeof info.version);
    Copy(info.sdkVersion, kVstVersionString, sizeof info.sdkVersion);
}

// The index order is the factory's class order. Past 2 it returns false, which both getClassInfo
// calls turn into kInvalidArgument.
bool InfoOf(int32 index, PClassInfo2& info) {
    switch (index) {
    case 0: FillInfo<DualBuild>(info); return true;
    case 1: FillInfo<StereoBuild>(info); return true;
    case 2: FillInfo<MonoBuild>(info); return true;
    default: return false;
    }
}

// Returns false only when cid names another build, so that createInstance tries the next one. True
// means the class matched even if allocation failed, and *obj then stays null. The release
// balances the constructor's initial count of one against the reference queryInterface gave out.
template <class B>
bool Create(FIDString cid, FIDString iid, void** obj) {
    TUID mine;
    ClassId<B>(mine);
    if (!FUnknownPrivate::iidEqual(cid, mine)) return false;
    auto* c = new (std::nothrow) Component<B>();
    if (c == nullptr) return true;
    if (c->queryInterface(iid, obj) != kResultOk) *obj = nullptr;
    c->release();
    return true;
}

// One factory for the module's lifetime; the host's references do not delete it.
class Factory final : public IPluginFactory2 {
public:
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override {
        if (obj == nullptr) return kInvalidArgument;
        if (FUnknownPrivate::iidEqual(iid, FUnknown::iid) ||
            FUnknownPrivate::iidEqual(iid, IPluginFactory::iid) ||
            FUnknownPrivate::iidEqual(iid, IPluginFactory2::iid)) {
            *obj = this;
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }
    // The factory is a static object and is never deleted, so the count is not kept.
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

    tresult PLUGIN_API getFactoryInfo(PFactoryInfo* info) override {
        if (info == nullptr) return kInvalidArgument;
        *info = {};
        Copy(info->vendor, Vendor, sizeof info->vendor);
        Copy(info->url, Url, sizeof info->url);
        info->flags = PFactoryInfo::kUnicode;
        return kResultOk;
    }
    int32 PLUGIN_API countClasses() override { return Classes; }
    tresult PLUGIN_API getClassInfo(int32 index, PClassInfo* info) override {
        // The older class info is filled from the newer one, so both calls describe each class
        // alike. Copy re-terminates the strings cut to the shorter fields.
        PClassInfo2 full;
        if (info == nullptr || !InfoOf(index, full)) return kInvalidArgument;
        *info = {};
        std::memcpy(info->cid, full.cid, sizeof info->cid);
        info->cardinality = full.cardinality;
        Copy(info->category, full.category, sizeof info->category);
        Copy(info->name, full.name, sizeof info->name);
        return kResultOk;
    }
    tresult PLUGIN_API getClassInfo2(int32 index, PClassInfo2* info) override {
        return info != nullptr && InfoOf(index, *info) ? kResultOk : kInvalidArgument;
    }
    tresult PLUGIN_API createInstance(FIDString cid, FIDString iid, void** obj) override {
        if (cid == nullptr || iid == nullptr || obj == nullptr) return kInvalidArgument;
        *obj = nullptr;
        if (!Create<DualBuild>(cid, iid, obj) && !Create<StereoBuild>(cid, iid, obj) &&
            !Create<MonoBuild>(cid, iid, obj))
            return kInvalidArgument;
        return *obj != nullptr ? kResultOk : kNoInterface;
    }
};

// A namespace-scope static that lives for as long as the module is loaded.
Factory factory;

}  // namespace
}  // namespace orvel::vst3

extern "C" {

// Hands out the static factory; since its addRef and release do nothing, the host's reference
// needs no balancing.
SMTG_EXPORT_SYMBOL Steinberg::IPluginFactory* PLUGIN_API GetPluginFactory() { return &orvel::vst3::factory; }

// The module holds nothing that needs setting up or taking down.
#if SMTG_OS_WINDOWS
SMTG_EXPORT_SYMBOL bool InitDll() { return true; }
SMTG_EXPORT_SYMBOL bool ExitDll() { return true; }
#else
SMTG_EXPORT_SYMBOL bool ModuleEntry(void*) { return true; }
SMTG_EXPORT_SYMBOL bool ModuleExit() { return true; }
#endif
}
