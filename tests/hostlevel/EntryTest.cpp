// The entry point, the published record and the dispatcher's answers.
#include <cmath>
#include <cstring>

#include "tests/hostlevel/PluginFixture.h"

using namespace orveltest;

namespace {

// Answers every host request with zero, including the version query, so the entry point must treat
// this host as one without a version and refuse it.
intptr_t VST_CALL AnswerZero(vst2::AEffect*, int32_t, int32_t, intptr_t, void*, float) { return 0; }
// Answers only audioMasterVersion, with 2400, which is enough for the entry point to publish its
// record.
intptr_t VST_CALL AnswerVersion(vst2::AEffect*, int32_t op, int32_t, intptr_t, void*, float) {
    return op == vst2::audioMasterVersion ? 2400 : 0;
}

// Runs once per build through PerBuild; build() supplies the counts, flags and ID each test
// expects, and ORVEL_FOR_EACH_BUILD below instantiates it.
class Entry : public PerBuild {};

TEST_P(Entry, RefusesHostWithoutVersionOrCallback) {
    vst2host::PluginLibrary lib;
    ASSERT_TRUE(lib.load(LibraryPath(build().name))) << lib.error();
    // A null callback and a callback whose version is zero must both give a null record.
    EXPECT_EQ(lib.entry()(nullptr), nullptr);
    EXPECT_EQ(lib.entry()(AnswerZero), nullptr);
}

TEST_P(Entry, PublishesTheBuildsRecord) {
    vst2host::PluginLibrary lib;
    ASSERT_TRUE(lib.load(LibraryPath(build().name))) << lib.error();
    vst2::AEffect* e = lib.entry()(AnswerVersion);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->magic, 0x56737450);
    EXPECT_EQ(e->numPrograms, build().programs);
    EXPECT_EQ(e->numParams, build().params);
    EXPECT_EQ(e->numInputs, build().channels);
    EXPECT_EQ(e->numOutputs, build().channels);
    EXPECT_EQ(e->flags, build().flags);
    EXPECT_EQ(e->uniqueID, build().uniqueId);
    EXPECT_EQ(e->version, 1);
    EXPECT_EQ(e->initialDelay, 0);
    EXPECT_EQ(e->realQualities, 0);
    EXPECT_EQ(e->offQualities, 0);
    EXPECT_EQ(e->ioRatio, 1.0f);
    // The plug-in keeps its own object behind the record, while the user field stays null for the
    // host.
    EXPECT_NE(e->object, nullptr);
    EXPECT_EQ(e->user, nullptr);
    EXPECT_NE(e->dispatcher, nullptr);
    EXPECT_NE(e->processReplacing, nullptr);
    EXPECT_EQ(e->processDoubleReplacing, nullptr);
    // The record came straight from the entry point, not from Instance, so the test closes it
    // itself; effClose answers 1.
    EXPECT_EQ(e->dispatcher(e, vst2::effClose, 0, 0, nullptr, 0.0f), 1);
}

TEST_P(Entry, InstancesAreIndependent) {
    Instance a(build()), b(build());
    EXPECT_NE(a.effect, b.effect);
    // Parameter 0 changed on one instance must leave the other at its 0.5 starting value, which
    // shows no parameter state is shared.
    a.set(0, 0.9f);
    EXPECT_FLOAT_EQ(b.get(0), 0.5f);
}

TEST_P(Entry, AnswersTheDispatcherTable) {
    Instance fx(build());
    struct Case {
        int32_t opcode;
        int32_t index;
        intptr_t value;
        intptr_t answer;
    };
    // Each row is opcode, index, value and the answer expected. effSetTotalSampleToProcess echoes
    // its value, and unknown opcodes (99, -7, 100000) answer 0.
    const Case cases[] = {
        {vst2::effOpen, 0, 0, 0},
        {vst2::effGetProgram, 0, 0, 0},
        {vst2::effGetVu, 0, 0, 0},
        {vst2::effSetBlockSize, 0, 512, 0},
        {vst2::effIdentify, 0, 0, 0x4E764566},
        {vst2::effGetChunk, 0, 0, 0},
        {vst2::effSetChunk, 0, 0, 0},
        {vst2::effCanBeAutomated, 3, 0, 1},
        {vst2::effGetNumProgramCategories, 0, 0, 1},
        {vst2::effConnectInput, 0, 1, 1},
        {vst2::effConnectOutput, 1, 1, 1},
        {vst2::effGetPlugCategory, 0, 0, 0},
        {vst2::effSetBlockSizeAndSampleRate, 0, 256, 1},
        {vst2::effGetVendorVersion, 0, 0, 0},
        {vst2::effKeysRequired, 0, 0, 1},
        {vst2::effGetVstVersion, 0, 0, 2300},
        {vst2::effEditKeyDown, 0, 0, -1},
        {vst2::effEditKeyUp, 0, 0, -1},
        {vst2::effSetTotalSampleToProcess, 0, 12345, 12345},
        {vst2::effProcessEvents, 0, 0, 0},
        {vst2::effGetInputProperties, 0, 0, 0},
        {99, 0, 0, 0},
        {-7, 0, 0, 0},
        {100000, 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fx.dispatch(c.opcode, c.index, c.value), c.answer) << "opcode " << c.opcode;
    EXPECT_EQ(fx.text(vst2::effGetEffectName), "Orvel");
    EXPECT_EQ(fx.text(vst2::effGetVendorString), "Tolvern Audio");
    EXPECT_EQ(fx.text(vst2::effGetProductString), "Orvel");
    // A 64-byte buffer of 'x' receives the name, and the call answers 1.
    EXPECT_EQ(fx.dispatch(vst2::effGetEffectName, 0, 0, std::string(64, 'x').data()), 1);
    // Every canDo query, whether empty, unknown or a known capability name, answers -1.
    for (const char* query : {"receiveVstEvents", "sendVstMidiEvent", "bypass", "", "no such thing"})
        EXPECT_EQ(fx.dispatch(vst2::effCanDo, 0, 0, const_cast<char*>(query)), -1) << query;
}

TEST_P(Entry, DescribesItsOutputPins) {
    Instance fx(build());
    // Pins from -1 to 2 cover a negative index and indices past the last channel as well as the
    // real pins.
    for (int32_t pin = -1; pin <= 2; ++pin) {
        vst2::VstPinProperties p;
        // Filling the struct with 0x5A shows which bytes the plug-in wrote. A missing pin must
        // leave every byte as it was.
        std::memset(&p, 0x5A, sizeof p);
        const bool exists = pin >= 0 && pin < build().channels;
        EXPECT_EQ(fx.dispatch(vst2::effGetOutputProperties, pin, 0, &p), exists ? 1 : 0) << pin;
        if (exists) {
            EXPECT_STREQ(p.label, pin == 0 ? " 1" : " 2");
            EXPECT_EQ(p.flags, 3);
            EXPECT_EQ(p.arrangementType, 0x5A5A5A5A);  // left as the host passed it
        } else {
            vst2::VstPinProperties untouched;
            std::memset(&untouched, 0x5A, sizeof untouched);
            EXPECT_EQ(std::memcmp(&p, &untouched, sizeof p), 0);
        }
    }
}

TEST_P(Entry, ReportsTheEditorRectangleBeforeOpen) {
    Instance fx(build());
    vst2::ERect* rect = nullptr;
    // The rectangle comes back through a pointer to a pointer and is valid before the editor is
    // opened: 645 wide and 478 high.
    EXPECT_EQ(fx.dispatch(vst2::effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->top, 0);
    EXPECT_EQ(rect->left, 0);
    EXPECT_EQ(rect->bottom, 478);
    EXPECT_EQ(rect->right, 645);
}

TEST_P(Entry, NullPointersAreAnsweredWithZero) {
    Instance fx(build());
    for (int32_t op :
         {vst2::effSetProgramName, vst2::effGetProgramName, vst2::effGetParamLabel, vst2::effGetParamDisplay,
          vst2::effGetParamName, vst2::effEditGetRect, vst2::effGetProgramNameIndexed,
          vst2::effGetOutputProperties, vst2::effGetInputProperties, vst2::effGetEffectName,
          vst2::effGetVendorString, vst2::effGetProductString, vst2::effCanDo})
        EXPECT_EQ(fx.dispatch(op, 0, 0, nullptr), 0) << "opcode " << op;
    // The earlier effSetProgramName call with a null name must not have renamed the program.
    EXPECT_EQ(fx.text(vst2::effGetProgramName), "Full Reset");  // nothing was renamed
    // Audio calls with missing buffers touch nothing.
    fx.effect->processReplacing(fx.effect, nullptr, nullptr, 64);
    fx.effect->process(fx.effect, nullptr, nullptr, 64);
    float* none[2] = {nullptr, nullptr};
    fx.effect->processReplacing(fx.effect, none, none, 64);
    // A record that is not ours is refused.
    vst2::AEffect fake{};
    // A zeroed record that the plug-in did not publish, or no record at all, answers 0 even to
    // effGetVstVersion, which answers 2300 on the real record.
    EXPECT_EQ(fx.effect->dispatcher(&fake, vst2::effGetVstVersion, 0, 0, nullptr, 0.0f), 0);
    EXPECT_EQ(fx.effect->dispatcher(nullptr, vst2::effGetVstVersion, 0, 0, nullptr, 0.0f), 0);
}

TEST_P(Entry, CloseAnswersOne) {
    Instance fx(build());
    EXPECT_EQ(fx.close(), 1);
}

ORVEL_FOR_EACH_BUILD(Entry);

}  // namespace
