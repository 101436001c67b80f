// The program bank: factory programs, edits, names.
#include <cstring>

#include "tests/hostlevel/PluginFixture.h"

using namespace orveltest;

namespace {

// Factory programs 0..9, one row per program: the twenty channel-block values
// (Gain1..Gain5, GainOut, FLowCut, Freq1..Freq5, FHighCut, QLowCut, Q1..Q5,
// QHighCut), then LowShelv, HighShelv, On1..On5, LowSlope, HighSlope, EQType,
// Reserved1, Reserved2.
const float kFactory[10][32] = {
    {.50f, .50f, .50f, .50f, .50f, .50f, .50f, .50f, .50f, .50f, .50f, .50f, .50f, .14f, .71f, .50f,
     .50f, .50f, .71f, .14f, 0,    0,    0,    0,    0,    0,    0,    0,    0,    .33f, 1,    1},
    {.63f, .40f, .50f, .50f, .60f, .50f, .18f, .32f, .68f, .50f, .50f, .78f, .50f, .14f, 1, .71f,
     .50f, .51f, 1,    .14f, 1,    1,    1,    1,    0,    0,    1,    1,    0,    0,    1, 1},
    {.50f, .50f, .50f, .50f, .50f, .50f, .81f, .50f, .50f, .50f, .50f, .50f, .52f, .37f, .71f, .50f,
     .50f, .50f, .71f, .54f, 0,    0,    0,    0,    0,    0,    0,    .50f, .75f, .33f, 1,    1},
    {.70f, .50f, .50f, .50f, .50f, .50f, .23f, .47f, .50f, .50f, .50f, .50f, .50f, .14f, .60f, .50f,
     .50f, .50f, .71f, .14f, 0,    0,    1,    0,    0,    0,    0,    1,    0,    .67f, 1,    1},
    {.50f, .50f, .50f, .50f, .50f, .50f, .23f, .50f, .50f, .50f, .50f, .50f, .68f, .14f, .71f, .50f,
     .50f, .50f, .71f, .14f, 0,    0,    0,    0,    0,    0,    0,    1,    1,    .33f, 1,    1},
    {.50f, .50f, .63f, .50f, .50f, .50f, .55f, .50f, .50f, .49f, .50f, .50f, .72f, .19f, .71f, .50f,
     .81f, .50f, .71f, .69f, 0,    0,    0,    0,    1,    0,    0,    .50f, 1,    .33f, 1,    1},
    {.50f, .50f, .41f, .50f, .60f, .50f, .41f, .54f, .50f, .49f, .50f, .70f, .50f, .56f, .71f, .50f,
     .70f, .50f, .54f, .14f, 0,    0,    0,    0,    1,    0,    1,    .50f, 0,    .33f, 1,    1},
    {.50f, .50f, .50f, .65f, .50f, .50f, .68f, .50f, .50f, .50f, .69f, .50f, .50f, .14f, .71f, .50f,
     .50f, .69f, .71f, .14f, 0,    0,    0,    0,    0,    0,    0,    .25f, 0,    .33f, 1,    1},
    {.50f, .40f, .50f, .65f, .50f, .50f, .79f, .50f, .67f, .50f, .76f, .50f, .50f, .14f, .71f, .34f,
     .50f, .48f, .71f, .14f, 0,    0,    0,    0,    0,    1,    0,    .25f, 0,    .33f, 1,    1},
    {.50f, .50f, .50f, .65f, .50f, .50f, .17f, .50f, .50f, .50f, .41f, .50f, .30f, .14f, .71f, .50f,
     .50f, .44f, .71f, .14f, 0,    0,    1,    1,    0,    1,    0,    .75f, .25f, .33f, 1,    1},
};
// Names of factory programs 0..9. The tests expect "Your Preset Here" for programs 10 and up in
// builds that have 40.
const char* const kNames[10] = {"Full Reset",      "Final Fatness and Air", "Kitchen Radio", "Boomer",
                                "Old\xB4n analog", "Electric Guitar",       "Vocal",         "Piano",
                                "Acoustic Guitar", "Electric Bass"};

// Expected value of parameter i in program p of a build.
float Expected(const BuildInfo& b, int p, int i) {
    // Programs 10 and up fall back to row 0, so a build with 40 programs expects program 25 to
    // hold the Full Reset values.
    const float* row = kFactory[p < 10 ? p : 0];
    // Channel indices wrap with i % 20, so both channels of the dual build expect the same row
    // value.
    if (i < b.sharedBase()) return row[i % 20];
    // Shared parameters start at column 20 of the row. For example, in the dual build index 41
    // reads row[21], HighShelv.
    return row[20 + i - b.sharedBase()];
}

class Programs : public PerBuild {};

TEST_P(Programs, StartsOnFullReset) {
    Instance fx(build());
    EXPECT_EQ(fx.text(vst2::effGetProgramName), "Full Reset");
    // A fresh instance is on program 0, with the values checked below.
    EXPECT_EQ(fx.dispatch(vst2::effGetProgram), 0);
    for (int32_t i = 0; i < build().params; ++i) EXPECT_EQ(fx.get(i), Expected(build(), 0, i)) << i;
}

TEST_P(Programs, EveryFactoryProgramLoadsItsValues) {
    Instance fx(build());
    for (int32_t p = 0; p < build().programs; ++p) {
        // The program number travels in the value argument, not the index.
        fx.dispatch(vst2::effSetProgram, 0, p);
        ASSERT_EQ(fx.dispatch(vst2::effGetProgram), p);
        EXPECT_EQ(fx.text(vst2::effGetProgramName), p < 10 ? kNames[p] : "Your Preset Here");
        for (int32_t i = 0; i < build().params; ++i)
            EXPECT_EQ(fx.get(i), Expected(build(), p, i)) << p << "/" << i;
    }
    // automations collects what the plug-in reports to the host; it must stay empty across every
    // program change.
    EXPECT_TRUE(fx.state.automations.empty());  // program changes are not reported to the host
}

TEST_P(Programs, SharedSwitchesOfProgramOne) {
    Instance fx(build());
    fx.dispatch(vst2::effSetProgram, 0, 1);
    EXPECT_EQ(fx.get(build().sharedBase()), 1.0f);      // LowShelv on
    // Row 1 of kFactory stores 0 for EQType, which is what get returns.
    EXPECT_EQ(fx.get(build().sharedBase() + 9), 0.0f);  // Type1
}

TEST_P(Programs, IndexedNames) {
    Instance fx(build());
    for (int32_t p = 0; p < build().programs; ++p) {
        char buf[64] = {};
        // A valid indexed query returns 1 and fills the buffer; the program number goes in the
        // index argument.
        EXPECT_EQ(fx.dispatch(vst2::effGetProgramNameIndexed, p, 7, buf), 1);
        EXPECT_STREQ(buf, p < 10 ? kNames[p] : "Your Preset Here");
    }
    for (int32_t p : {-1, build().programs, 1000}) {
        char buf[8] = "keepme";
        // Out-of-range programs return 0 and leave the caller's buffer as it was.
        EXPECT_EQ(fx.dispatch(vst2::effGetProgramNameIndexed, p, 0, buf), 0) << p;
        EXPECT_STREQ(buf, "keepme");
    }
    // Asking for names by index must not change the current program.
    EXPECT_EQ(fx.dispatch(vst2::effGetProgram), 0);
}

TEST_P(Programs, EditsStayInTheirProgram) {
    Instance fx(build());
    fx.dispatch(vst2::effSetProgram, 0, 3);
    // The edit is stored in program 3's slot: program 0 still reads its factory 0.5, and returning
    // to 3 brings back 0.9.
    fx.set(0, 0.9f);
    fx.dispatch(vst2::effSetProgram, 0, 0);
    EXPECT_EQ(fx.get(0), 0.5f);
    fx.dispatch(vst2::effSetProgram, 0, 3);
    EXPECT_EQ(fx.get(0), 0.9f);
}

TEST_P(Programs, OutOfRangeProgramsChangeNothing) {
    Instance fx(build());
    fx.dispatch(vst2::effSetProgram, 0, 2);
    fx.set(1, 0.123f);
    // On 64-bit builds 1 << 40 has zero low 32 bits; a plug-in that truncated it to int32 would
    // see program 0, a valid program. On 32-bit, 1 << 20 is 1048576.
    constexpr int high = sizeof(intptr_t) > 4 ? 40 : 20;  // beyond int32 where intptr_t allows
    for (intptr_t p : {intptr_t{-1}, intptr_t{build().programs}, intptr_t{1} << high, intptr_t{-1} << high}) {
        // No invalid program may switch programs or overwrite the edited value.
        fx.dispatch(vst2::effSetProgram, 0, p);
        EXPECT_EQ(fx.dispatch(vst2::effGetProgram), 2);
        EXPECT_EQ(fx.get(1), 0.123f);
    }
}

TEST_P(Programs, RenameTouchesOnlyTheCurrentProgram) {
    Instance fx(build());
    fx.dispatch(vst2::effSetProgram, 0, 4);
    char name[] = "Warm Keys";
    // The new name is passed through ptr and goes only to the current program, here 4.
    fx.dispatch(vst2::effSetProgramName, 0, 0, name);
    EXPECT_EQ(fx.text(vst2::effGetProgramName), "Warm Keys");
    for (int32_t p = 0; p < 10; ++p) {
        char buf[64] = {};
        fx.dispatch(vst2::effGetProgramNameIndexed, p, 0, buf);
        EXPECT_STREQ(buf, p == 4 ? "Warm Keys" : kNames[p]);
    }
}

TEST_P(Programs, LongNamesAreCutToTheInterfaceLimit) {
    Instance fx(build());
    std::string longName(200, 'a');
    // Cycling through the alphabet makes a cut at the wrong position show up in the comparison.
    for (size_t i = 0; i < longName.size(); ++i) longName[i] = static_cast<char>('a' + i % 26);
    fx.dispatch(vst2::effSetProgramName, 0, 0, longName.data());
    for (int32_t opcode : {vst2::effGetProgramName, vst2::effGetProgramNameIndexed}) {
        char buf[128];
        std::memset(buf, '#', sizeof buf);
        fx.dispatch(opcode, 0, 0, buf);
        // Only the first 24 characters survive. The indexed query uses index 0, which is also the
        // current program that was renamed.
        EXPECT_EQ(std::string(buf), longName.substr(0, 24));
        // Byte 24 holds the terminator; nothing from byte 25 on may be written.
        for (size_t b = 25; b < sizeof buf; ++b) ASSERT_EQ(buf[b], '#');
    }
}

TEST_P(Programs, DualFactoryProgramsAreSymmetric) {
    if (!build().dual) GTEST_SKIP() << "one channel set";
    Instance fx(build());
    for (int32_t p = 0; p < build().programs; ++p) {
        fx.dispatch(vst2::effSetProgram, 0, p);
        // Every factory program gives parameter k and k + 20 the same value, so both channels
        // start alike.
        for (int32_t k = 0; k < 20; ++k) EXPECT_EQ(fx.get(k), fx.get(k + 20)) << p << "/" << k;
    }
}

ORVEL_FOR_EACH_BUILD(Programs);

}  // namespace
