// The module as a host scans it: three classes, their facts, the single
// component's interfaces, buses, latency, tail and program list.
#include <cmath>
#include <cstring>

#include "model/Version.h"
#include "tests/vst3/Vst2Twin.h"

namespace vst3test {
namespace {

TEST(Factory, OffersTheThreeBuildsAsClasses) {
    IPluginFactory* f = Module::get().factory();
    ASSERT_NE(f, nullptr) << Module::get().error();
    PFactoryInfo info;
    ASSERT_EQ(f->getFactoryInfo(&info), kResultOk);
    EXPECT_STREQ(info.vendor, "Tolvern Audio");
    ASSERT_EQ(f->countClasses(), 3);
    IPluginFactory2* f2 = nullptr;
    ASSERT_EQ(f->queryInterface(IPluginFactory2::iid, reinterpret_cast<void**>(&f2)), kResultOk);
    for (int i = 0; i < 3; ++i) {
        PClassInfo2 c;
        ASSERT_EQ(f2->getClassInfo2(i, &c), kResultOk);
        EXPECT_EQ(std::memcmp(c.cid, kBuilds[i].classId, 16), 0) << i;
        EXPECT_STREQ(c.name, kBuilds[i].name);
        EXPECT_STREQ(c.category, "Audio Module Class");
        EXPECT_STREQ(c.subCategories, "Fx|EQ");
        EXPECT_STREQ(c.vendor, "Tolvern Audio");
        EXPECT_STREQ(c.version, orvel::version::Text);
        PClassInfo plain;
        ASSERT_EQ(f->getClassInfo(i, &plain), kResultOk);
        EXPECT_EQ(std::memcmp(plain.cid, c.cid, 16), 0);
    }
    PClassInfo2 none;
    EXPECT_NE(f2->getClassInfo2(3, &none), kResultOk);
    EXPECT_NE(f2->getClassInfo2(-1, &none), kResultOk);
}

TEST(Factory, RefusesUnknownClassesAndInterfaces) {
    IPluginFactory* f = Module::get().factory();
    ASSERT_NE(f, nullptr);
    void* obj = reinterpret_cast<void*>(1);
    EXPECT_NE(f->createInstance("TolvOrvlVST3xxxx", IComponent::iid, &obj), kResultOk);
    EXPECT_EQ(obj, nullptr);
    obj = reinterpret_cast<void*>(1);
    EXPECT_EQ(f->createInstance(kBuilds[1].classId, IPluginFactory::iid, &obj), kNoInterface);
    EXPECT_EQ(obj, nullptr);
}

class Component : public PerBuild {};

// getControllerClassId must fail, so no separate controller class is named. The IUnitInfo query
// must succeed, and its release() balances the reference the query adds.
TEST_P(Component, IsItsOwnControllerWithOneBusPairLatencyZeroAndATail) {
    Instance fx(build());
    TUID controllerId;
    // The component is asked for a controller class id and must not give one.
    EXPECT_NE(fx.component->getControllerClassId(controllerId), kResultOk);
    IUnitInfo* units = nullptr;
    ASSERT_EQ(fx.component->queryInterface(IUnitInfo::iid, reinterpret_cast<void**>(&units)), kResultOk);
    units->release();

    // For both directions there is exactly one audio bus, carrying the build's channel count, and
    // no event bus. Bus index 1 is refused.
    for (BusDirection dir : {kInput, kOutput}) {
        EXPECT_EQ(fx.component->getBusCount(kAudio, dir), 1);
        EXPECT_EQ(fx.component->getBusCount(kEvent, dir), 0);
        BusInfo bus;
        ASSERT_EQ(fx.component->getBusInfo(kAudio, dir, 0, bus), kResultOk);
        EXPECT_EQ(bus.channelCount, build().channels);
        EXPECT_NE(fx.component->getBusInfo(kAudio, dir, 1, bus), kResultOk);
    }
    // The build's own layout is mono for one channel and stereo otherwise. The wider layout
    // (stereo for mono, 5.1 for stereo) must be refused.
    SpeakerArrangement own = build().channels == 1 ? SpeakerArr::kMono : SpeakerArr::kStereo;
    SpeakerArrangement other = build().channels == 1 ? SpeakerArr::kStereo : SpeakerArr::k51;
    EXPECT_EQ(fx.processor->setBusArrangements(&own, 1, &own, 1), kResultOk);
    EXPECT_NE(fx.processor->setBusArrangements(&other, 1, &other, 1), kResultOk);
    EXPECT_EQ(fx.processor->canProcessSampleSize(kSample32), kResultOk);
    EXPECT_NE(fx.processor->canProcessSampleSize(kSample64), kResultOk);
    EXPECT_EQ(fx.processor->getLatencySamples(), 0u);
    // The slowest ring: a band of Q 20 at 20 Hz decays by 120 dB in
    // ln(10^6) 2 Q / (2 pi f) = 4.4 s.
    const double tail = std::log(1e6) * 2 * 20 / (2 * 3.141592653589793 * 20) * 48000;
    // Worked through: ln(1e6) = 13.82, times 40 is 552.6, divided by 2π·20 = 125.7 gives 4.398 s.
    // At 48000 Hz that is about 211,089 samples, checked to within one sample.
    EXPECT_NEAR(fx.processor->getTailSamples(), tail, 1.0);
}

TEST_P(Component, ListsTheFactoryProgramsAndSelectsThemByItsProgramParameter) {
    Instance fx(build());
    // The same build's VST 2 instance is the reference for program names and values.
    orveltest::Instance vst2(Vst2Of(build()));
    IUnitInfo* units = nullptr;
    ASSERT_EQ(fx.component->queryInterface(IUnitInfo::iid, reinterpret_cast<void**>(&units)), kResultOk);
    ASSERT_EQ(units->getProgramListCount(), 1);
    ProgramListInfo list;
    ASSERT_EQ(units->getProgramListInfo(0, list), kResultOk);
    EXPECT_EQ(list.programCount, build().programs);
    UnitInfo unit;
    ASSERT_EQ(units->getUnitInfo(0, unit), kResultOk);
    EXPECT_EQ(unit.programListId, list.id);
    for (int i = 0; i < build().programs; ++i) {
        String128 name = {};
        ASSERT_EQ(units->getProgramName(list.id, i, name), kResultOk);
        std::string got;
        // Each UTF-16 unit of the name is cast to char until the terminating zero.
        for (int k = 0; name[k] != 0; ++k) got += static_cast<char>(name[k]);
        EXPECT_EQ(got, vst2.text(vst2::effGetProgramNameIndexed, i)) << i;
    }
    String128 name = {};
    // Index build().programs is one past the last program and must be refused.
    EXPECT_NE(units->getProgramName(list.id, build().programs, name), kResultOk);
    units->release();

    // Selecting program 6 through the program parameter: every value as VST 2's
    // program 6, and the host is told to read the values anew.
    Handler handler;
    fx.controller->setComponentHandler(&handler);
    // Program i is normalized as i / (programs − 1). With 11 programs, for example, program 6
    // would be 0.6.
    ASSERT_EQ(fx.controller->setParamNormalized(ProgramId, 6.0 / (build().programs - 1)), kResultOk);
    vst2.dispatch(vst2::effSetProgram, 0, 6);
    // Values are compared as float because the VST 2 twin reports floats.
    for (int i = 0; i < build().params; ++i)
        EXPECT_EQ(static_cast<float>(fx.controller->getParamNormalized(static_cast<ParamID>(i))), vst2.get(i))
            << i;
    EXPECT_EQ(fx.text(ProgramId, 6.0 / (build().programs - 1)), "Vocal");
    ASSERT_FALSE(handler.calls.empty());
    // The final call to the handler must be a restart with kParamValuesChanged.
    EXPECT_EQ(handler.calls.back(), "restart " + std::to_string(kParamValuesChanged));
    fx.controller->setComponentHandler(nullptr);
    // Once the handler is cleared its count is back to 1, so the controller holds no reference to
    // it.
    EXPECT_EQ(handler.refs, 1u);
}

// Runs every Component test once for each build.
VST3_FOR_EACH_BUILD(Component);

}  // namespace
}  // namespace vst3test
